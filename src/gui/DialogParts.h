#pragma once
// Controls of the program's dialogs, named by their control ids ("edit104",
// "button1", "static106") so that tests and the tour find them.

#include <QString>
#include <string>
#include <string_view>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace gui {

QString IdName(const char* kind, int id);

QLabel* MakeLabel(QWidget* parent, int id, const QString& text);
// An edit box holding `ansi`, taking at most `maxLength` characters.
QLineEdit* MakeEdit(QWidget* parent, int id, std::size_t maxLength, std::string_view ansi = {});
QPushButton* MakeButton(QWidget* parent, int id, const QString& text);
QCheckBox* MakeCheckBox(QWidget* parent, int id, const QString& text, bool checked);
QGroupBox* MakeGroup(QWidget* parent, int id, const QString& title);
// A radio button of `group` whose id in the group is its control id.
QRadioButton* MakeRadio(QButtonGroup& group, QWidget* parent, int id, const QString& text);

// The checked button's control id, or 0 when none is checked.
int CheckedId(const QButtonGroup& group);
// Checks the button with this control id; 0 leaves every button unchecked.
void Check(QButtonGroup& group, int id);

std::string EditText(const QLineEdit* edit);

}  // namespace gui
