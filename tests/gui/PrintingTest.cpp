// Printing through Qt's own PDF writer: the file holds the references as the page
// layout places them, read back as text by pdftotext.

#include <QDialog>
#include <QFile>
#include <QTest>

#include "FakePort.h"
#include "ModalHelper.h"
#include "PdfText.h"
#include "TestFiles.h"
#include "gui/port/QtPrinting.h"
#include "print/PageOutput.h"
#include "print/PrintReferences.h"

using gui_test::PdfPages;
using gui_test::PdfText;
using testing_support::MakeRecord;

namespace {

// Twelve references whose abstracts take three lines each, so that the listing runs
// over more than one page; the first author's name has a character beyond ASCII.
std::vector<record::ReferenceRecord> Listing() {
    std::vector<record::ReferenceRecord> records;
    for (int i = 1; i <= 12; ++i) {
        std::string n = std::to_string(i);
        std::string abstract;
        // Each word carries its reference and position, as in "abstract3w0 abstract3w1" for the
        // third, so a lost, doubled or misplaced line shows up in the comparison.
        for (int w = 0; w < 30; ++w)
            abstract += (w ? " " : "") + std::string("abstract") + n + "w" + std::to_string(w);
        // \xFC is the single byte for u with diaeresis in Latin-1, the form in which records hold
        // text. The escape ends there because the following l is not a hex digit.
        records.push_back(MakeRecord({.authors = (i == 1 ? "M\xFCller A" : "Author " + n),
                                      .title = "Title number " + n,
                                      .journal = "Journal",
                                      .year = std::to_string(1980 + i),
                                      .volume = n,
                                      .pages = "1-9",
                                      .abstract = abstract}));
    }
    return records;
}

// The listing as it must come out of the PDF: the printed form of every reference,
// cut into pages of `linesPerPage` lines, without the blank lines.
PdfPages Expected(const std::vector<record::ReferenceRecord>& records, std::size_t linesPerPage) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < records.size(); ++i) {
        lines.push_back(std::to_string(i + 1));
        // pdftotext output is compared as UTF-8, where the same letter takes two bytes, C3 BC. The
        // other authors are plain ASCII and read the same in both encodings.
        lines.push_back(i == 0 ? "M\xC3\xBCller A" : std::string(record::FieldText(records[i].Authors)));
        lines.push_back(std::string(record::FieldText(records[i].Title)));
        lines.push_back(record::ComposeSourceLine(records[i]));
        // Wrapping and the source line come from the program's own functions, so this test checks
        // where lines land on the pages, not how they are composed.
        for (const std::string& piece : print::WrapPieces(record::FieldText(records[i].Abstract)))
            lines.push_back(piece);
    }
    PdfPages pages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % linesPerPage == 0) pages.emplace_back();
        if (!lines[i].empty()) pages.back().push_back(lines[i]);
    }
    return pages;
}

}  // namespace

// Real PDF output combined with a fake port: fake_ answers the file name question and records the
// messages, while printing_ writes the file. init builds a fresh set for each test.
class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (gui_test::PdfToTextProgram().isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    }
    void init() {
        dir_ = std::make_unique<testing_support::TempDir>();
        fake_ = std::make_unique<fake::Port>();
        printing_ = std::make_unique<gui::QtPrinting>();
        // No printer in the list: the PDF writer is the chosen one.
        port_ = std::make_unique<platform::Port>(fake_->WithPrinting(*printing_, fake_->printers));
        records_ = Listing();
        testing_support::WriteDatabase(dir_->File("refs.rdx"), records_);
        // cleanup leaves state_ alone, so it is emptied here before the new folder's database is
        // opened.
        state_ = core::EditingState{};
        state_.database = record::OpenDatabase(dir_->File("refs.rdx"));
    }
    void cleanup() {
        // The port was built from printing_ and fake_, so it goes before them.
        port_.reset();
        printing_.reset();
        fake_.reset();
        dir_.reset();
    }

    void APdfFileHoldsTheReferencesWhereTheLayoutPutsThem() {
        // A probe job supplies the font and page heights, so the expected page length follows the
        // fonts of the machine instead of a fixed number. Abandon must leave no file behind.
        platform::PrintTarget probe{platform::PrintTarget::Kind::PdfFile, dir_->File("probe.pdf")};
        QVERIFY(printing_->Begin(probe, "probe"));
        print::PageLayout layout = print::LayoutFor(printing_->FontHeight(), printing_->PageHeight());
        printing_->Abandon();
        QVERIFY(!QFile::exists(QString::fromStdString(probe.name)));

        // The answer has no extension, yet the result is read from refs.pdf: the printing path
        // adds it.
        fake_->fileNames.Answer(dir_->File("refs"));
        print::PrintDialog dialog(state_, *port_);
        dialog.Print({.IncludeAbstracts = true});
        QVERIFY(dialog.Closed());
        QVERIFY(fake_->messages.shown.empty());

        std::optional<PdfPages> pages = PdfText(QString::fromStdString(dir_->File("refs.pdf")));
        QVERIFY(pages);
        // The listing is cut six lines short of the layout's linesPerPage; a layout of 60 would
        // give pages of 54.
        PdfPages expected = Expected(records_, static_cast<std::size_t>(layout.linesPerPage - 6));
        // Guards the test itself: with a single page, no page break would be checked.
        QVERIFY(expected.size() > 1);
        QCOMPARE(*pages, expected);
    }

    void APdfFileThatCannotBeWrittenLeavesTheDialogOpen() {
        // The folder "missing" is never created, so the PDF cannot be opened for writing.
        fake_->fileNames.Answer(dir_->File("missing/refs"));
        print::PrintDialog dialog(state_, *port_);
        dialog.Print(dialog.SetUpValues());
        QVERIFY(!dialog.Closed());
        QCOMPARE(fake_->MessageLog(), std::vector<std::string>{"Printer initialization failed|ERROR"});
        QVERIFY(!QFile::exists(QString::fromStdString(dir_->File("missing/refs.pdf"))));
    }

    void SetupShowsThePageSetUpOfAnInstalledPrinterOnly() {
        bool shown = false;
        // The handler must be in place first, because Setup does not return until the modal dialog
        // closes.
        gui_test::WhenModal<QDialog>(
            [](QDialog& setup) {
                QCOMPARE(setup.objectName(), QStringLiteral("PageSetup"));
                setup.reject();
            },
            &shown);
        // Setup is true although the dialog was rejected: the result tells that the page set-up
        // could be shown, not that it was accepted. A PDF target with an empty name is enough for
        // that.
        QVERIFY(printing_->Setup({platform::PrintTarget::Kind::PdfFile, ""}));
        QVERIFY(shown);
        // No handler is waiting here; an unknown printer has to be refused without a dialog.
        QVERIFY(!printing_->Setup({platform::PrintTarget::Kind::Printer, "No such printer"}));
        QVERIFY(!printing_->Entry("No such printer"));
    }

private:
    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<fake::Port> fake_;
    std::unique_ptr<gui::QtPrinting> printing_;
    std::unique_ptr<platform::Port> port_;
    std::vector<record::ReferenceRecord> records_;
    core::EditingState state_;
};

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
