set(REFDEX_FOLDERS core gui)
set(REFDEX_ALLOWED_core core platform)
set(REFDEX_ALLOWED_gui gui core platform)
