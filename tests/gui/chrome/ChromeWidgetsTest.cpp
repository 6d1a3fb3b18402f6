#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "chrome/Toolbar.h"
#include "gui/chrome/BitmapButton.h"
#include "gui/chrome/ChromeResources.h"
#include "gui/chrome/PopupWindows.h"
#include "gui/chrome/TexturedDialog.h"
#include "gui/chrome/WindowColours.h"

namespace {

const QColor Black(0, 0, 0), White(255, 255, 255), DarkGrey(128, 128, 128), LightGrey(192, 192, 192);
const QColor Picture(255, 0, 255), Corner(0, 255, 255);

// Magenta with a cyan 4 x 4 block in its top-left corner, to see where the picture starts.
QPixmap TestPicture() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Picture);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.setPixelColor(x, y, Corner);
    return QPixmap::fromImage(image);
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Counts the paints a widget gets, to see that a change is painted before returning.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class ChromeWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void RaisedFaceHasWhiteTopLeftAndDarkShadow();
    void PressedFaceIsSunkenWithThePictureMoved();
    void FocusShowsNoMark();
    void ReleasingOutsideTheButtonShowsItRaised();
    void ToolbarButtonsCarryTheirPicturesAndSizes();
    void HoverAsksForHelp();
    void StatusPopupOpensAtItsPlaceAndClosesOnItsTimer();
    void StatusTextIsPaintedAtOnce();
    void HelpRequestsKeepOneHelpPopupOpen();
    void TexturedDialogShowsTheTextureAndColoursEditBoxes();
    void MainWindowPanelIsGrey();
    void HelpPagesLinkOnlyToWhatIsThere();
};

void ChromeWidgetsTest::RaisedFaceHasWhiteTopLeftAndDarkShadow() {
    guichrome::BitmapButton button(904, TestPicture(), QSize(27, 32));
    button.resize(button.sizeHint());
    const QImage face = button.grab().toImage();
    QCOMPARE(face.size(), QSize(27, 32));
    QCOMPARE(At(face, 0, 0), Black);
    QCOMPARE(At(face, 26, 31), Black);
    QCOMPARE(At(face, 13, 1), White);
    QCOMPARE(At(face, 2, 15), White);  // the second white line of a wide button
    QCOMPARE(At(face, 25, 15), DarkGrey);
    QCOMPARE(At(face, 24, 15), DarkGrey);
    QCOMPARE(At(face, 13, 30), DarkGrey);
    QCOMPARE(At(face, 3, 3), Corner);  // the picture starts at (1,1), under the edges
    QCOMPARE(At(face, 5, 5), Picture);
    QCOMPARE(At(face, 23, 28), Picture);
}

void ChromeWidgetsTest::PressedFaceIsSunkenWithThePictureMoved() {
    guichrome::BitmapButton button(904, TestPicture(), QSize(27, 32));
    button.resize(button.sizeHint());
    button.setDown(true);
    const QImage face = button.grab().toImage();
    QCOMPARE(At(face, 0, 0), Black);
    QCOMPARE(At(face, 13, 1), DarkGrey);
    QCOMPARE(At(face, 2, 15), DarkGrey);
    QCOMPARE(At(face, 25, 2), LightGrey);
    QCOMPARE(At(face, 2, 30), LightGrey);
    QCOMPARE(At(face, 25, 15), Picture);  // no shadow
    QCOMPARE(At(face, 6, 6), Corner);     // moved two pixels right and down
    QCOMPARE(At(face, 7, 7), Picture);
}

void ChromeWidgetsTest::FocusShowsNoMark() {
    QWidget window;
    auto* button = new guichrome::BitmapButton(904, TestPicture(), QSize(27, 32), &window);
    auto* other = new QLineEdit(&window);
    other->move(40, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage unfocused = button->grab().toImage();
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->grab().toImage(), unfocused);
}

void ChromeWidgetsTest::ReleasingOutsideTheButtonShowsItRaised() {
    QWidget window;
    window.resize(100, 60);
    auto* button = new guichrome::BitmapButton(904, TestPicture(), QSize(27, 32), &window);
    button->resize(button->sizeHint());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage raised = button->grab().toImage();
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(button->isDown());
    QVERIFY(button->grab().toImage() != raised);
    QMouseEvent away(QEvent::MouseMove, QPointF(80, 50), button->mapToGlobal(QPointF(80, 50)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(button, &away);
    QVERIFY(!button->isDown());
    QCOMPARE(button->grab().toImage(), raised);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(80, 50));
    QCOMPARE(clicked.count(), 0);
}

void ChromeWidgetsTest::ToolbarButtonsCarryTheirPicturesAndSizes() {
    for (const chrome::ToolbarButton& b : chrome::ToolbarButtons) {
        guichrome::BitmapButton button(b);
        const QString name = QString::fromLatin1(b.picture.data(), static_cast<qsizetype>(b.picture.size()));
        QCOMPARE(button.objectName(), name);
        QCOMPARE(button.Id(), b.id);
        const QPixmap picture = guichrome::Bitmap(b.picture);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QCOMPARE(picture.size(), QSize(b.pictureWidth, b.pictureHeight));
        // The drawing lies in the part of the picture the face shows.
        button.resize(button.sizeHint());
        const QImage face = button.grab().toImage();
        int drawn = 0;
        for (int y = 3; y < face.height() - 3; ++y)
            for (int x = 3; x < face.width() - 3; ++x) drawn += At(face, x, y) != LightGrey;
        QVERIFY2(drawn > 40, qPrintable(name));
    }
    const QSize top = guichrome::BitmapButton(*chrome::FindToolbarButton(904)).sizeHint();
    QCOMPARE(top, QSize(27, 32));
    QCOMPARE(guichrome::BitmapButton(*chrome::FindToolbarButton(913)).sizeHint(), QSize(51, 27));
}

void ChromeWidgetsTest::HoverAsksForHelp() {
    QWidget window;
    window.resize(120, 60);
    auto* first = new guichrome::BitmapButton(*chrome::FindToolbarButton(904), &window);
    auto* second = new guichrome::BitmapButton(*chrome::FindToolbarButton(905), &window);
    first->move(0, 0);
    second->move(40, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy firstHelp(first, &guichrome::BitmapButton::HelpRequested);
    QSignalSpy secondHelp(second, &guichrome::BitmapButton::HelpRequested);

    QTest::mouseMove(&window, QPoint(10, 10));
    QTRY_VERIFY(!firstHelp.isEmpty());
    QCOMPARE(firstHelp.first().first().toInt(), 904);
    QTest::mouseMove(&window, QPoint(50, 12));
    QTRY_VERIFY(!secondHelp.isEmpty());
    QCOMPARE(secondHelp.first().first().toInt(), 905);
}

void ChromeWidgetsTest::StatusPopupOpensAtItsPlaceAndClosesOnItsTimer() {
    guichrome::PopupWindows popups;
    popups.Show("Save Item", "Saving Item...", 0.05);
    QCOMPARE(popups.OpenPopups().size(), 1u);
    QPointer<guichrome::PopupWidget> popup = popups.OpenPopups().front();
    QCOMPARE(popup->windowTitle(), QStringLiteral("Save Item"));
    QCOMPARE(popup->Text(), QStringLiteral("Saving Item..."));
    QCOMPARE(popup->TimerMs(), 50);
    QCOMPARE(popup->pos(), QPoint(200, 200));
    QCOMPARE(popup->size(), QSize(300, 150));
    QVERIFY(popup->isVisible());
    QTRY_VERIFY(popup.isNull());
    QVERIFY(popups.OpenPopups().empty());
    popups.SetText("too late");  // nothing left to change
    popups.Close();
}

void ChromeWidgetsTest::StatusTextIsPaintedAtOnce() {
    guichrome::PopupWindows popups;
    popups.Show("Print", "Printing...", 32);
    guichrome::PopupWidget* popup = popups.OpenPopups().front();
    PaintCounter counter;
    popup->installEventFilter(&counter);
    // No return to the event loop between the change and the check, as inside a print run.
    popups.SetText("Print Reference 3");
    QCOMPARE(counter.paints, 1);
    QCOMPARE(popup->Text(), QStringLiteral("Print Reference 3"));
    popups.Close();
    QTRY_VERIFY(popups.OpenPopups().empty());
}

void ChromeWidgetsTest::HelpRequestsKeepOneHelpPopupOpen() {
    guichrome::PopupWindows popups;
    popups.ButtonHelp().Request(904);
    popups.ButtonHelp().Request(905);
    const auto open = popups.OpenPopups();
    QCOMPARE(open.size(), 1u);
    QCOMPARE(open.front()->windowTitle(), QStringLiteral("Button..."));
    QCOMPARE(open.front()->Text(), QStringLiteral("Save Refdexor File"));
    QCOMPARE(open.front()->pos(), QPoint(270, 250));
    QCOMPARE(open.front()->size(), QSize(200, 100));
    QVERIFY(open.front()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

void ChromeWidgetsTest::TexturedDialogShowsTheTextureAndColoursEditBoxes() {
    guichrome::TexturedDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("Search for:"));
    auto* edit = new QLineEdit;
    auto* list = new QListWidget;
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(list);
    dialog.resize(200, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QImage texture = guichrome::Bitmap("bitback").toImage();
    QCOMPARE(texture.size(), QSize(8, 8));
    const QImage look = dialog.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(13, 12), QPoint(8, 9)})
        QCOMPARE(At(look, p.x(), p.y()), texture.pixelColor(p.x() % 8, p.y() % 8));
    // Behind the label's text the texture shows too: the label paints no background.
    const QPoint corner = label->geometry().bottomRight();
    QCOMPARE(At(look, corner.x(), corner.y()), texture.pixelColor(corner.x() % 8, corner.y() % 8));

    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 75));
    QCOMPARE(edit->palette().color(QPalette::Base), White);
    QCOMPARE(list->palette().color(QPalette::Active, QPalette::Text),
             QApplication::palette(list).color(QPalette::Active, QPalette::Text));
    QCOMPARE(list->palette().brush(QPalette::Window), QApplication::palette(list).brush(QPalette::Window));
}

void ChromeWidgetsTest::MainWindowPanelIsGrey() {
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* label = new QLabel(QStringLiteral("Journal Style"));
    auto* box = new QPlainTextEdit;
    layout->addWidget(label);
    layout->addWidget(box);
    guichrome::ApplyMainWindowGrey(&panel);
    panel.resize(160, 120);
    const QImage look = panel.grab().toImage();
    QCOMPARE(At(look, 0, 0), DarkGrey);
    const QImage labelLook = label->grab().toImage();
    QCOMPARE(At(labelLook, labelLook.width() - 1, 0), DarkGrey);
    QCOMPARE(box->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 75));
}

void ChromeWidgetsTest::HelpPagesLinkOnlyToWhatIsThere() {
    guichrome::LoadChromeResources();
    QVERIFY(QFile::exists(QStringLiteral(":/help/index.html")));
    const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
    QVERIFY(pages.size() >= 5);
    const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]+)\""));
    for (const QString& page : pages) {
        QFile file(QStringLiteral(":/help/") + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("<title>")), qPrintable(page));
        for (const auto& match : reference.globalMatch(text)) {
            QString target = match.captured(1).section(QLatin1Char('#'), 0, 0);
            if (target.isEmpty() || target.startsWith(QStringLiteral("http"))) continue;
            target = target.startsWith(QStringLiteral("qrc:")) ? QLatin1Char(':') + target.mid(4)
                                                               : QStringLiteral(":/help/") + target;
            QVERIFY2(QFile::exists(target), qPrintable(page + QStringLiteral(" -> ") + target));
        }
    }
}

QTEST_MAIN(ChromeWidgetsTest)
#include "ChromeWidgetsTest.moc"
