#pragma once
// Controls of the program's dialogs, named by their control ids ("edit104",
// "button1", "static106") so that tests and the tour find them.

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Dialog.h"

class QAbstractItemView;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace gui {

QString IdName(const char* kind, int id);

// The controls of a dialog, made from what its logic header says of them; the window
// types no id, text or limit of its own.
QLabel* MakeLabel(QWidget* parent, int id, const QString& text);
QLabel* MakeLabel(QWidget* parent, platform::Control control);
// A label showing a set-up value.
QLabel* MakeLabel(QWidget* parent, platform::Control control, std::string_view ansi);
// An edit box holding `ansi`, taking at most the control's number of characters.
QLineEdit* MakeEdit(QWidget* parent, platform::EditControl control, std::string_view ansi = {});
QPushButton* MakeButton(QWidget* parent, platform::Control control);
QCheckBox* MakeCheckBox(QWidget* parent, platform::Control control, bool checked);
QGroupBox* MakeGroup(QWidget* parent, platform::Control control);
// A radio button of `group` whose id in the group is its control id.
QRadioButton* MakeRadio(QButtonGroup& group, QWidget* parent, platform::Control control);

// The frame every dialog shares: the margins, the spacing of the rows laid top to
// bottom, and a size fixed to the contents.
void FrameDialog(QDialog& dialog, std::initializer_list<QLayout*> rows);
// The row of buttons under a dialog's controls, to the right or centred.
enum class RowAlign { Right, Centre };
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons, RowAlign align = RowAlign::Right);

// The checked button's control id, or 0 when none is checked.
int CheckedId(const QButtonGroup& group);
// Checks the button with this control id; 0 leaves every button unchecked.
void Check(QButtonGroup& group, int id);

std::string EditText(const QLineEdit* edit);

// Return (and Enter) on a line of `list` does what a double click does: `open`.
void OpenOnReturn(QAbstractItemView& list, std::function<void()> open);

// Tab walks the controls of `window` as they stand: row by row from the top, left to
// right in a row, and through a group box's controls before leaving it. The order of
// creation says nothing of where a layout puts a control.
void OrderTabsByPosition(QWidget& window);

}  // namespace gui
