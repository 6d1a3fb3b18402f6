"""The Refdexor menu and toolbar of Writer: each item calls this job with its command
("service:org.refdexor.Writer?refresh"), which runs it through refdexor_writer with
message boxes and the Insert Citation dialog."""

import unohelper
from com.sun.star.awt import XTextListener, XActionListener
from com.sun.star.task import XJobExecutor

import refdexor_writer

IMPLEMENTATION = "org.refdexor.Writer"
CAPTION = "Refdexor"


def _create(ctx, service):
    return ctx.getServiceManager().createInstanceWithContext(service, ctx)


class _Typed(unohelper.Base, XTextListener):
    def __init__(self, changed):
        self._changed = changed

    def textChanged(self, event):
        self._changed()

    def disposing(self, event):
        pass


class _Pressed(unohelper.Base, XActionListener):
    def __init__(self, pressed):
        self._pressed = pressed

    def actionPerformed(self, event):
        self._pressed()

    def disposing(self, event):
        pass


class WriterUi:
    """Message boxes and the Insert Citation dialog over the document's window."""

    def __init__(self, ctx, doc):
        self._ctx = ctx
        self._doc = doc

    def _window(self):
        return self._doc.getCurrentController().getFrame().getContainerWindow()

    def message(self, text):
        from com.sun.star.awt.MessageBoxType import INFOBOX

        toolkit = _create(self._ctx, "com.sun.star.awt.Toolkit")
        box = toolkit.createMessageBox(self._window(), INFOBOX, 1, CAPTION, text)
        box.execute()

    def choose_records(self, refdexor):
        """A search box that searches as the user types, the matching references, and
        the form of the citation; the records chosen and the form, or None."""
        dialog_model = _create(self._ctx, "com.sun.star.awt.UnoControlDialogModel")
        dialog_model.Title = "Insert Citation"
        dialog_model.Width, dialog_model.Height = 300, 190

        def add(kind, name, x, y, width, height, **properties):
            model = dialog_model.createInstance("com.sun.star.awt.UnoControl%sModel" % kind)
            model.PositionX, model.PositionY, model.Width, model.Height = x, y, width, height
            for key, value in properties.items():
                setattr(model, key, value)
            dialog_model.insertByName(name, model)

        add("FixedText", "label", 6, 6, 288, 10, Label="Search (part of an author's name, a title word; & | ! as in Find):")
        add("Edit", "search", 6, 18, 288, 14)
        add("ListBox", "matches", 6, 38, 288, 118, MultiSelection=True)
        add("CheckBox", "narrative", 6, 162, 150, 12, Label="Author (Year)")
        add("Button", "insert", 184, 170, 54, 14, Label="Insert", PushButtonType=1, DefaultButton=True)
        add("Button", "cancel", 240, 170, 54, 14, Label="Cancel", PushButtonType=2)

        dialog = _create(self._ctx, "com.sun.star.awt.UnoControlDialog")
        dialog.setModel(dialog_model)
        toolkit = _create(self._ctx, "com.sun.star.awt.Toolkit")
        dialog.createPeer(toolkit, self._window())
        search = dialog.getControl("search")
        matches = dialog.getControl("matches")
        found = []

        def searched():
            expression = search.getText()
            try:
                hits = refdexor.search(expression) if expression.strip() else []
            except refdexor_writer.RefdexorError as error:
                hits, found[:] = [], []
                matches.removeItems(0, matches.getItemCount())
                matches.addItem(str(error), 0)
                return
            found[:] = hits
            matches.removeItems(0, matches.getItemCount())
            if hits:
                matches.addItems(tuple("%d  %s" % (record, line) for record, line in hits), 0)

        search.addTextListener(_Typed(searched))
        try:
            if dialog.execute() != 1:
                return None
            chosen = [found[n][0] for n in matches.getSelectedItemsPos() if n < len(found)]
            mode = refdexor_writer.NARRATIVE if dialog.getControl("narrative").getState() else \
                refdexor_writer.PARENTHETICAL
            return (chosen, mode) if chosen else None
        finally:
            dialog.dispose()


class RefdexorJob(unohelper.Base, XJobExecutor):
    def __init__(self, ctx):
        self._ctx = ctx

    def trigger(self, command):
        desktop = _create(self._ctx, "com.sun.star.frame.Desktop")
        doc = desktop.getCurrentComponent()
        if doc is None or not doc.supportsService("com.sun.star.text.TextDocument"):
            return
        refdexor_writer.run(command, doc, refdexor_writer.Refdexor, WriterUi(self._ctx, doc))


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(RefdexorJob, IMPLEMENTATION, ("com.sun.star.task.Job",))
