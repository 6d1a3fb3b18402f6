set(REFDEX_FOLDERS core gui)
set(REFDEX_LINKED_core core platform gui)
set(REFDEX_LINKED_gui gui formats core platform)
