"""Citing from Writer: headless LibreOffice and the tests' copy of Refdexor on the private
session bus this script runs on (dbus-run-session), the extension's commands called as
its menu calls them.

The environment names the programs: REFDEXOR (the tests' copy of the program),
REFDEXOR_CLI, STARTER_STYLES, CSL_STYLES (the tests' CSL styles), EXTENSION_PYTHON (the
folder of refdexor_writer), OXT (the built extension) and SOFFICE.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

sys.path.insert(0, os.environ["EXTENSION_PYTHON"])

import dbus  # noqa: E402
import uno  # noqa: E402
from com.sun.star.beans import PropertyValue  # noqa: E402
from com.sun.star.connection import NoConnectException  # noqa: E402

import refdexor_writer as rw  # noqa: E402

RECORD_SIZE = 4442
# Record 2 stands before the cited records 3 and 5, which move up when it goes.
RECORDS = [
    dict(authors="Adams P", title="Light and growth", journal="Plant Physiol", year="1990", volume="5",
         pages="1-9"),
    dict(authors="Brown K, Green L", title="Roots in the dark", journal="Ann Bot", year="1985", volume="7",
         pages="10-19"),
    dict(authors="Clark M", title="Leaves and shade", journal="New Phytol", year="2001", volume="9",
         pages="20-29"),
    dict(authors="Davis R", title="Stems under stress", journal="J Exp Bot", year="1995", volume="11",
         pages="30-39"),
    dict(authors="Evans T", title="Flowers at night", journal="Plant Cell", year="2010", volume="13",
         pages="40-49"),
]
IEEE = "IEEE"
APA = "American Psychological Association 7th edition"
SPECIAL = "$a.Smith J, Jones K/$t.Effects of light/$j.J Biol Chem/$y.1990/$v.265/$i.1/$p.123-30/"
SPECIAL_FORMATTED = "Smith J, Jones K. Effects of light. J Biol Chem 1990;265(1):123-30."
WAIT_SECONDS = 120


def wait_for(what, condition):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        time.sleep(0.1)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGKILL)
    process.wait()


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


class RecordingUi:
    """What the user would see: the messages, and the records the dialog would choose."""

    def __init__(self, chosen=None):
        self.messages = []
        self.chosen = chosen

    def message(self, text):
        self.messages.append(text)

    def choose_records(self, refdexor):
        return self.chosen


class Office:
    """Headless LibreOffice with a profile of its own, reached through a named pipe."""

    def __init__(self, folder):
        pipe = "refdexor-test-%d" % os.getpid()
        profile = uno.systemPathToFileUrl(os.path.join(folder, "profile"))
        self.process = subprocess.Popen(
            [os.environ["SOFFICE"], "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe, "-env:UserInstallation=" + profile],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)

        def connect():
            if self.process.poll() is not None:
                raise AssertionError("soffice ended with %d" % self.process.returncode)
            try:
                return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            except NoConnectException:
                return None

        self.ctx = ctx = wait_for("LibreOffice", connect)
        self.desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)

    def new_document(self, hidden=True):
        return self.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (prop("Hidden", hidden),))

    def load(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0,
                                                 (prop("Hidden", True),))

    def menu_component(self):
        """The extension's component, loaded into the office as its menu loads it: the
        commands then run inside the office, on the document in front."""
        loader = self.ctx.ServiceManager.createInstanceWithContext("com.sun.star.loader.Python", self.ctx)
        component = os.path.join(os.path.dirname(os.environ["EXTENSION_PYTHON"]), "refdexor_component.py")
        factory = loader.activate("org.refdexor.Writer", "", uno.systemPathToFileUrl(component), None)
        return factory.createInstanceWithContext(self.ctx)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:  # the bridge goes down with the office
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            pass
        stop(self.process)


class Program:
    """The tests' copy of Refdexor, offscreen, in a folder of its own on a database of
    RECORDS, or on a copy of `database`."""

    def __init__(self, folder, database=None):
        if database:
            shutil.copy(database, os.path.join(folder, "refs.rdx"))
        database = os.path.join(folder, "refs.rdx")
        for record in [] if os.path.exists(database) else RECORDS:
            arguments = [os.environ["REFDEXOR_CLI"], "add", database]
            for field, value in record.items():
                arguments += ["--" + field, value]
            subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL)
        shutil.copy(os.environ["STARTER_STYLES"], os.path.join(folder, "refdexg.sty"))
        config = os.path.join(folder, "config", "refdexor")
        os.makedirs(config)
        # The program's settings file, as it writes it: the CSL styles chosen for the box.
        with open(os.path.join(config, "refdexor.conf"), "w") as settings:
            settings.write("[styles]\nchosenCsl=ieee, apa\n")
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", REFDEXOR_ANSWER_ABOUT_MS="100",
                           XDG_CONFIG_HOME=os.path.join(folder, "config"),
                           REFDEXOR_CSL_STYLES=os.environ["CSL_STYLES"])
        self.database = database
        self.process = subprocess.Popen([os.environ["REFDEXOR"], "refs.rdx"], cwd=folder, env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        wait_for("Refdexor to serve", self.serving)
        self.refdexor = rw.Refdexor()

    def serving(self):
        if self.process.poll() is not None:
            raise AssertionError("Refdexor ended with %d" % self.process.returncode)
        try:
            refdexor = rw.Refdexor()
            return refdexor.database != ""
        except rw.RefdexorError:
            return False

    def remove_record(self, number):
        """Record `number` (from 1) removed from the database in place, the later ones
        moved up, as the program's file sees a delete: same file, fewer records."""
        with open(self.database, "r+b") as f:
            data = f.read()
            start = (number - 1) * RECORD_SIZE
            data = data[:start] + data[start + RECORD_SIZE:]
            f.seek(0)
            f.write(data)
            f.truncate()

    def close(self):
        stop(self.process)
        # The next program takes the name only when it is free when it starts.
        wait_for("the program's name to be free", lambda: not dbus.SessionBus().name_has_owner(rw.BUS_NAME))


def paragraphs(doc):
    enumeration = doc.getText().createEnumeration()
    texts = []
    while enumeration.hasMoreElements():
        texts.append(enumeration.nextElement().getString())
    return texts


class OfficeCase(unittest.TestCase):
    """One office for the tests of a class, a new document and, when asked, the program
    for each test."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="refdexor-writer-")
        cls.office = Office(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.office.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.doc = self.office.new_document()
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.close()
        self.doc.close(True)

    def start_program(self):
        folder = tempfile.mkdtemp(dir=self.folder)
        self.program = Program(folder)
        return self.program.refdexor


class WriterTest(OfficeCase):
    def type(self, text):
        view = self.doc.getCurrentController().getViewCursor()
        view.getText().insertString(view, text, False)

    def cite(self, refdexor, search):
        """Insert Citation as the user does it: type part of a name, choose the one match."""
        hits = refdexor.search(search)
        self.assertEqual(len(hits), 1, hits)
        ui = RecordingUi(chosen=([hits[0][0]], rw.PARENTHETICAL))
        rw.run("insert-citation", self.doc, lambda: refdexor, ui)
        self.assertEqual(ui.messages, [])

    def command(self, refdexor, name):
        ui = RecordingUi()
        rw.run(name, self.doc, lambda: refdexor, ui)
        return ui.messages

    def test_cites_while_writing_through_style_change_save_and_moved_records(self):
        refdexor = self.start_program()
        refdexor.style = IEEE
        self.type("Shade changes leaves ")
        self.cite(refdexor, "clar")
        self.type(". Light helps growth ")
        self.cite(refdexor, "adam")
        self.type(" and night brings flowers ")
        self.cite(refdexor, "evan")
        self.type(".")
        self.doc.getText().insertControlCharacter(self.doc.getCurrentController().getViewCursor(), 0, False)
        self.assertEqual(self.command(refdexor, "insert-bibliography"), [])
        numeric = [
            "Shade changes leaves [1]. Light helps growth [2] and night brings flowers [3].",
            "[1] M. Clark, \u201cLeaves and shade,\u201d New Phytol, vol. 9, pp. 20\u201329, 2001.",
            "[2] P. Adams, \u201cLight and growth,\u201d Plant Physiol, vol. 5, pp. 1\u20139, 1990.",
            "[3] T. Evans, \u201cFlowers at night,\u201d Plant Cell, vol. 13, pp. 40\u201349, 2010.",
            # Writer keeps a paragraph after a section put at the end, to write on in.
            "",
        ]
        self.assertEqual(paragraphs(self.doc), numeric)

        refdexor.style = APA
        self.assertEqual(self.command(refdexor, "refresh"), [])
        author_date = [
            "Shade changes leaves (Clark, 2001). Light helps growth (Adams, 1990) and night brings flowers "
            "(Evans, 2010).",
            "Adams, P. (1990). Light and growth. Plant Physiol, 5, 1\u20139.",
            "Clark, M. (2001). Leaves and shade. New Phytol, 9, 20\u201329.",
            "Evans, T. (2010). Flowers at night. Plant Cell, 13, 40\u201349.",
            "",
        ]
        self.assertEqual(paragraphs(self.doc), author_date)

        saved = os.path.join(self.folder, "paper.odt")
        self.doc.storeAsURL(uno.systemPathToFileUrl(saved), (prop("FilterName", "writer8"),))
        self.doc.close(True)
        self.doc = self.office.load(saved)
        self.assertEqual(paragraphs(self.doc), author_date)
        self.assertEqual([c.record for c in rw.citations_in(self.doc)], [3, 1, 5])
        # Word's format keeps them too.
        docx = os.path.join(self.folder, "paper.docx")
        self.doc.storeToURL(uno.systemPathToFileUrl(docx), (prop("FilterName", "MS Word 2007 XML"),))
        word = self.office.load(docx)
        try:
            self.assertEqual(paragraphs(word), author_date)
            self.assertEqual([c.record for c in rw.citations_in(word)], [3, 1, 5])
        finally:
            word.close(True)

        self.program.remove_record(2)
        refdexor.style = IEEE
        self.assertEqual(self.command(refdexor, "refresh"), [])
        self.assertEqual(paragraphs(self.doc), numeric)
        self.assertEqual([c.record for c in rw.citations_in(self.doc)], [2, 1, 4])

        # A cited record that is gone is named to the user, and its citation stays.
        self.program.remove_record(1)
        messages = self.command(refdexor, "refresh")
        self.assertEqual(len(messages), 1)
        self.assertIn('"[2]": record 1 of %s, ADAMS P|1990|LIGHT AND GROWTH' % self.program.database, messages[0])
        self.assertEqual(paragraphs(self.doc)[0],
                         "Shade changes leaves [1]. Light helps growth [2] and night brings flowers [2].")

    def test_convert_selection_replaces_the_special_format_text(self):
        refdexor = self.start_program()
        refdexor.style = "DEFAULT"
        self.type("See ")
        view = self.doc.getCurrentController().getViewCursor()
        self.type(SPECIAL)
        view.goLeft(len(SPECIAL), True)
        self.assertEqual(self.command(refdexor, "convert-selection"), [])
        self.assertEqual(paragraphs(self.doc), ["See " + SPECIAL_FORMATTED])

    def test_without_the_program_the_user_is_told_and_nothing_changes(self):
        self.type("Some text (Smith, 1990).")
        for command in ("insert-citation", "insert-bibliography", "refresh", "convert-selection"):
            ui = RecordingUi(chosen=([1], rw.PARENTHETICAL))
            rw.run(command, self.doc, rw.Refdexor, ui)
            self.assertEqual(ui.messages, [rw.NOT_RUNNING], command)
            self.assertEqual(paragraphs(self.doc), ["Some text (Smith, 1990)."])


class MenuTest(OfficeCase):
    """The menu's component, loaded into the office as the installed extension is."""

    def test_the_menu_item_refreshes_the_document_it_was_chosen_in(self):
        self.doc.close(True)
        # The component works on the document in front, which a hidden one never is.
        self.doc = self.office.new_document(hidden=False)
        refdexor = self.start_program()
        refdexor.style = IEEE
        rw.insert_citations(self.doc, refdexor, [3, 1])
        self.assertEqual(paragraphs(self.doc), ["[1], [2]"])
        job = self.office.menu_component()
        refdexor.style = APA
        job.trigger("refresh")
        self.assertEqual(paragraphs(self.doc), ["(Clark, 2001), (Adams, 1990)"])


class ExtensionTest(unittest.TestCase):
    """The built package: what LibreOffice reads of it, and that its menu calls commands
    the module has."""

    def test_the_package_registers_the_component_and_a_menu_of_known_commands(self):
        with zipfile.ZipFile(os.environ["OXT"]) as oxt:
            manifest = ElementTree.fromstring(oxt.read("META-INF/manifest.xml"))
            entries = {entry.get("{http://openoffice.org/2001/manifest}full-path") for entry in manifest}
            self.assertEqual(entries, {"python/refdexor_component.py", "Addons.xcu"})
            for entry in entries | {"description.xml", "python/pythonpath/refdexor_writer.py"}:
                self.assertIn(entry, oxt.namelist())
            addons = oxt.read("Addons.xcu").decode()
        urls = [value.text for value in ElementTree.fromstring(addons).iter("value")
                if value.text and value.text.startswith("service:")]
        commands = [url.split("?", 1)[1] for url in urls]
        self.assertEqual(set(url.split("?", 1)[0] for url in urls), {"service:org.refdexor.Writer"})
        # Each command once in the menu and once on the toolbar.
        self.assertEqual(sorted(commands), sorted(list(rw.COMMANDS) * 2))

        sys.path.insert(0, os.path.dirname(os.environ["EXTENSION_PYTHON"]))
        import refdexor_component

        helper = refdexor_component.g_ImplementationHelper
        self.assertIn("org.refdexor.Writer", helper.impls)


if __name__ == "__main__":
    unittest.main(verbosity=2)
