"""Citing from Writer with the running Refdexor: the commands of the Refdexor menu.

Every command takes the Writer document and the program on the session bus
(`Refdexor`), so that it runs the same from the menu and from a script. A citation
is an input field: it shows the citation in the chosen style, and its hint holds
what finds the reference again, the database, the record number and the record's
fingerprint. Fields keep their hint in .odt and in .docx (as FILLIN fields), where
reference marks and bookmark names are lost or cut; the hint's parts are
percent-encoded, as Word's field code would cut a hint at a quotation mark. The
bibliography is a text section of its own name.
"""

from urllib.parse import quote, unquote

BUS_NAME = "org.refdexor.Refdexor"
OBJECT_PATH = "/org/refdexor/Refdexor"
INTERFACE = "org.refdexor.Refdexor.Exchange"
ERROR = "org.refdexor.Refdexor.Error."

HINT_PREFIX = "RDX;"
BIBLIOGRAPHY_SECTION = "Refdexor Bibliography"
PARENTHETICAL, NARRATIVE = 0, 1

NOT_RUNNING = ("Refdexor is not running. Start Refdexor, open your database in it, "
               "then choose the command again.")
NO_DATABASE = ("No database is open in Refdexor. Open your database in Refdexor, "
               "then choose the command again.")
NO_SELECTION = "Select a reference in the special format ($a.Authors/$t.Title/...) first."
NO_CITATIONS = "The document holds no Refdexor citations yet: insert one with Insert Citation..."


class RefdexorError(Exception):
    """What the user is told when a command cannot do its work; the document is unchanged."""


class Refdexor:
    """The running program, reached on the session bus through python3-dbus."""

    def __init__(self, bus=None):
        import dbus  # only here, so that a document can be read without the bus library

        self._dbus = dbus
        self._bus = bus if bus is not None else dbus.SessionBus()
        # A call would start the program through its bus entry and then wait for its
        # About box: the user is told to start it instead.
        if not self._bus.name_has_owner(BUS_NAME):
            raise RefdexorError(NOT_RUNNING)
        proxy = self._bus.get_object(BUS_NAME, OBJECT_PATH, introspect=False)
        self._exchange = dbus.Interface(proxy, INTERFACE)
        self._properties = dbus.Interface(proxy, "org.freedesktop.DBus.Properties")

    def _call(self, method, *arguments, absent=False):
        """The method's reply; with `absent`, None where the record asked for is not there."""
        try:
            return getattr(self._exchange, method)(*arguments, timeout=60)
        except self._dbus.exceptions.DBusException as error:
            name = error.get_dbus_name() or ""
            if absent and name == ERROR + "NoSuchRecord":
                return None
            if name == ERROR + "NoDatabase":
                raise RefdexorError(NO_DATABASE) from None
            if name in ("org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NoReply",
                        "org.freedesktop.DBus.Error.NameHasNoOwner"):
                raise RefdexorError(NOT_RUNNING) from None
            raise RefdexorError(str(error.get_dbus_message() or name)) from None

    def _records(self, records):
        return self._dbus.Array([int(r) for r in records], signature="i")

    def search(self, expression):
        return [(int(record), str(line)) for record, line in self._call("Search", expression)]

    def citations(self, records, mode):
        return [str(text) for text in self._call("Citations", self._records(records), int(mode))]

    def bibliography(self, records):
        return [str(text) for text in self._call("Bibliography", self._records(records))]

    def fingerprint(self, record):
        """The record's fingerprint, or None when there is no such record."""
        fingerprint = self._call("Fingerprint", int(record), absent=True)
        return None if fingerprint is None else str(fingerprint)

    def locate(self, fingerprint):
        """The record with the fingerprint, or None."""
        record = self._call("Locate", fingerprint, absent=True)
        return None if record is None else int(record)

    def convert_text(self, text):
        return str(self._call("ConvertText", text))

    def styles(self):
        return [str(name) for name in self._call("Styles")]

    def _property(self, name):
        try:
            return str(self._properties.Get(INTERFACE, name, timeout=60))
        except self._dbus.exceptions.DBusException as error:
            raise RefdexorError(str(error.get_dbus_message() or error.get_dbus_name())) from None

    @property
    def database(self):
        return self._property("Database")

    @property
    def style(self):
        return self._property("Style")

    @style.setter
    def style(self, name):
        try:
            self._properties.Set(INTERFACE, "Style", name, signature="ssv", timeout=60)
        except self._dbus.exceptions.DBusException as error:
            raise RefdexorError(str(error.get_dbus_message() or error.get_dbus_name())) from None

    def open_database(self):
        """The open database's path; RefdexorError when none is open."""
        path = self.database
        if not path:
            raise RefdexorError(NO_DATABASE)
        return path


class Citation:
    """One citation of the document: its field and what the field's hint holds."""

    def __init__(self, field, serial, record, mode, database, fingerprint):
        self.field = field
        self.serial = serial
        self.record = record
        self.mode = mode
        self.database = database
        self.fingerprint = fingerprint

    @property
    def text(self):
        return self.field.Content

    def set(self, text, record, database):
        self.field.Hint = _hint(self.serial, record, self.mode, database, self.fingerprint)
        self.field.Content = text
        self.record, self.database = record, database


def _hint(serial, record, mode, database, fingerprint):
    return HINT_PREFIX + ";".join([str(serial), str(record), str(mode), quote(database, safe=""),
                                   quote(fingerprint, safe="")])


def _parse_hint(hint):
    if not hint.startswith(HINT_PREFIX):
        return None
    parts = hint[len(HINT_PREFIX):].split(";")
    if len(parts) != 5:
        return None
    try:
        return int(parts[0]), int(parts[1]), int(parts[2]), unquote(parts[3]), unquote(parts[4])
    except ValueError:
        return None


def _citation(field):
    if not field.supportsService("com.sun.star.text.textfield.Input"):
        return None
    parts = _parse_hint(field.Hint)
    return None if parts is None else Citation(field, *parts)


def _fields_in_order(text):
    """The fields of the text's paragraphs, in order, from one walk over their portions
    (comparing the places of the fields pairwise costs a call for every pair)."""
    paragraphs = text.createEnumeration()
    while paragraphs.hasMoreElements():
        paragraph = paragraphs.nextElement()
        if not paragraph.supportsService("com.sun.star.text.Paragraph"):
            continue  # a table: its fields come after those of the paragraphs
        portions = paragraph.createEnumeration()
        while portions.hasMoreElements():
            portion = portions.nextElement()
            if portion.TextPortionType == "TextField":
                yield portion.TextField


def citations_in(doc):
    """The document's citations, those of its body text in the order they stand there,
    then those elsewhere (tables, frames, notes)."""
    ordered, seen = [], set()
    for field in _fields_in_order(doc.getText()):
        citation = _citation(field)
        if citation is not None:
            ordered.append(citation)
            seen.add(citation.serial)
    fields = doc.getTextFields().createEnumeration()
    while fields.hasMoreElements():
        citation = _citation(fields.nextElement())
        if citation is not None and citation.serial not in seen:
            ordered.append(citation)
    return ordered


def _next_serial(citations):
    return max((c.serial for c in citations), default=0) + 1


def _cursor(doc):
    """Where the user's cursor is in the document's text."""
    view = doc.getCurrentController().getViewCursor()
    return view.getText().createTextCursorByRange(view.getStart()), view


def insert_citations(doc, refdexor, records, mode=PARENTHETICAL):
    """The records cited at the cursor, one after the other; then every citation (and
    the bibliography, if the document has one) formatted again, so that numbers follow
    the order of the text."""
    if not records:
        return []
    database = refdexor.open_database()
    fingerprints = [refdexor.fingerprint(record) for record in records]
    texts = refdexor.citations(records, mode)
    cursor, view = _cursor(doc)
    body = cursor.getText()
    serial = _next_serial(citations_in(doc))
    for n, (record, fingerprint, text) in enumerate(zip(records, fingerprints, texts)):
        if n > 0:
            body.insertString(cursor, ", ", False)
        field = doc.createInstance("com.sun.star.text.textfield.Input")
        field.Hint = _hint(serial + n, record, mode, database, fingerprint)
        field.Content = text
        body.insertTextContent(cursor, field, False)
    view.gotoRange(cursor, False)
    return refresh(doc, refdexor)


def _bibliography_section(doc):
    sections = doc.getTextSections()
    return sections.getByName(BIBLIOGRAPHY_SECTION) if sections.hasByName(BIBLIOGRAPHY_SECTION) else None


PARAGRAPH_BREAK = 0  # com.sun.star.text.ControlCharacter.PARAGRAPH_BREAK


def _fill_section(section, entries):
    """One paragraph an entry; the section's own paragraphs are reused, not added to."""
    anchor = section.getAnchor()
    if anchor.getString() == "\n".join(entries):
        return  # as it was: a bibliography of hundreds of entries is not written again
    body = anchor.getText()
    cursor = body.createTextCursorByRange(anchor)
    cursor.setString("")
    for n, entry in enumerate(entries):
        if n > 0:
            body.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
        body.insertString(cursor, entry, False)


def insert_bibliography(doc, refdexor):
    """Every cited reference once, in the style's order, at the cursor or in place of
    the bibliography the document has."""
    citations = citations_in(doc)
    if not citations:
        raise RefdexorError(NO_CITATIONS)
    if _bibliography_section(doc) is None:
        cursor, _ = _cursor(doc)
        section = doc.createInstance("com.sun.star.text.TextSection")
        section.setName(BIBLIOGRAPHY_SECTION)
        cursor.getText().insertTextContent(cursor, section, False)
    return refresh(doc, refdexor)


def _find_again(refdexor, citation, shifts):
    """The citation's record now: where it was, moved as others moved, or found by its
    fingerprint; None when no record has it."""
    for shift in shifts:
        if citation.record + shift > 0 and refdexor.fingerprint(citation.record + shift) == citation.fingerprint:
            return citation.record + shift
    record = refdexor.locate(citation.fingerprint)
    if record is not None:
        shifts.append(record - citation.record)
    return record


def refresh(doc, refdexor):
    """Every citation and the bibliography in the chosen style again. A record that
    moved is found again by its fingerprint; the citations whose reference cannot be
    found keep their text and are returned (the user is told of them)."""
    citations = citations_in(doc)
    if not citations:
        return []
    database = refdexor.open_database()
    found, missing = [], []
    # How far the records found again had moved: after a delete most cited records have
    # moved by the same few places, and looking there first spares a pass over the
    # whole database for each of them.
    shifts = [0]
    for citation in citations:
        record = _find_again(refdexor, citation, shifts)
        if record is None:
            missing.append(citation)
        else:
            found.append((citation, record))
    # Each citation form is numbered with all the others, in the order of the text.
    records = [record for _, record in found]
    texts = {}
    for mode in {citation.mode for citation, _ in found}:
        for (citation, _), text in zip(found, refdexor.citations(records, mode)):
            if citation.mode == mode:
                texts[citation.serial] = text
    bibliography = refdexor.bibliography(records) if found else []
    for citation, record in found:
        text = texts[citation.serial]
        if text != citation.text or record != citation.record or database != citation.database:
            citation.set(text, record, database)
    section = _bibliography_section(doc)
    if section is not None:
        _fill_section(section, bibliography)
    return missing


def missing_text(missing):
    lines = ["These citations were not found in the open database and were left as they are:"]
    for citation in missing:
        lines.append('"%s": record %d of %s, %s' % (citation.text, citation.record, citation.database,
                                                    citation.fingerprint))
    return "\n".join(lines)


def convert_selection(doc, refdexor):
    """The selected special-format text stored in Refdexor and replaced by the
    formatted reference."""
    selection = doc.getCurrentController().getSelection()
    if selection is None or not hasattr(selection, "getCount") or selection.getCount() == 0:
        raise RefdexorError(NO_SELECTION)
    selected = selection.getByIndex(0)
    text = selected.getString()
    if not text.strip():
        raise RefdexorError(NO_SELECTION)
    selected.setString(refdexor.convert_text(text))


def _insert_citation(doc, refdexor, ui):
    refdexor.open_database()
    chosen = ui.choose_records(refdexor)
    return insert_citations(doc, refdexor, *chosen) if chosen else []


def _convert_selection(doc, refdexor, ui):
    convert_selection(doc, refdexor)
    return []


# The commands of the menu and the toolbar (Addons.xcu names them in its URLs), each
# giving the citations it could not find again.
COMMANDS = {
    "insert-citation": _insert_citation,
    "insert-bibliography": lambda doc, refdexor, ui: insert_bibliography(doc, refdexor),
    "refresh": lambda doc, refdexor, ui: refresh(doc, refdexor),
    "convert-selection": _convert_selection,
}


def run(command, doc, connect, ui):
    """A menu command: `connect()` gives the program on the bus, `ui` shows messages
    (`ui.message(text)`) and, for Insert Citation, asks for the records
    (`ui.choose_records(refdexor)` gives (records, mode), or None)."""
    try:
        missing = COMMANDS[command](doc, connect(), ui)
        if missing:
            ui.message(missing_text(missing))
    except RefdexorError as error:
        ui.message(str(error))
