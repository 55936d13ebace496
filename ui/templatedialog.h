#pragma once

#include "dialogtemplate.h"
#include "dialogunits.h"

#include <QDialog>

#include <map>
#include <string_view>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QStyle;

namespace quillmere {

// Template and string-table texts are UTF-8 literals.
QString toQString(std::string_view text);

// A modal dialog built from a DialogTemplate, standing in for the platform's
// dialog manager: controls placed in dialog units of the template's font,
// template order as tab order, radio groups from the group marks with the
// arrow keys moving the check, a default button, Escape and the close box as
// the cancel command.
class TemplateDialog : public QDialog
{
    Q_OBJECT

public:
    TemplateDialog(const DialogTemplate &dialogTemplate, QWidget *parent, Qt::WindowFlags flags);
    ~TemplateDialog() override;

    // Runs the initialisation (once) and the modal loop. Returns res::ID_OK
    // after OnOK succeeded, res::ID_CANCEL after the cancel command.
    int DoModal();

    // The initialisation that precedes the first showing; DoModal calls it.
    // Tests call it directly to drive the window without a modal loop.
    bool InitDialog();

    QWidget *GetDlgItem(int id) const;
    const DialogBaseUnits &baseUnits() const { return units; }
    const QFont &dialogFont() const { return templateFont; }
    const DialogTemplate &dialogTemplate() const { return definition; }

    // The group box whose frame holds this radio button in the template, or
    // nullptr: the group a screen reader names with the button.
    QWidget *frameOf(const QWidget *control) const;
    // The radio buttons that a group box's frame holds, in template order.
    QList<QWidget *> membersOf(const QWidget *frame) const;

protected:
    // Towards the controls when saveAndValidate is false; towards the members
    // when true, returning false (after telling the user) when a control
    // holds nothing acceptable.
    virtual bool DoDataExchange(bool saveAndValidate);
    // Default: the exchange towards the controls; true puts the focus on the
    // first tab stop.
    virtual bool OnInitDialog();
    // Default: the exchange towards the members, then the end with ID_OK.
    virtual void OnOK();

    // The radio group whose first button has this ID; button IDs in the
    // group are the positions 0, 1, ... in template order.
    QButtonGroup *radioGroup(int firstId) const;
    // Checks the button at position and unchecks the others (all of them for
    // a position outside the group).
    void checkRadio(int firstId, int position);
    // Position of the checked button, or -1 when none is checked.
    int checkedRadio(int firstId) const;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // A control of the template, made, named and placed in dialog units.
    QWidget *createControl(const ControlTemplate &control);
    QWidget *newWidget(const ControlTemplate &control, const QString &text, const QRect &rect);
    QRadioButton *newRadioButton(const QString &text);
    QPlainTextEdit *newMultiLineEdit(const ControlTemplate &control);
    QLineEdit *newLineEdit(const ControlTemplate &control, const QString &text);
    QComboBox *newDropList(const QRect &rect);
    static void sinkFrame(const ControlTemplate &control, QWidget *widget);
    static void place(const ControlTemplate &control, QWidget *widget, const QRect &rect);
    void moveRadioCheck(QAbstractButton *button, bool forward);
    void findFrames(const std::vector<QWidget *> &made);

    const DialogTemplate &definition;
    QFont templateFont;
    DialogBaseUnits units;
    std::map<int, QWidget *> controls;
    std::map<int, QButtonGroup *> radioGroups;           // by first button ID
    std::vector<std::pair<QWidget *, QWidget *>> frames; // radio button, its group box
    std::vector<QWidget *> tabStops;                     // template order
    QStyle *radioStyle = nullptr;
    bool initialised = false;
};

} // namespace quillmere
