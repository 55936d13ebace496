#pragma once

#include "dialogtemplate.h"
#include "dialogunits.h"

#include <QDialog>

#include <map>
#include <string_view>
#include <vector>

class QAbstractButton;
class QButtonGroup;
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
    TemplateDialog(const DialogTemplate &dialogTemplate, QWidget *pParent, Qt::WindowFlags flags);
    ~TemplateDialog() override;

    // Runs the initialisation (once) and the modal loop. Returns res::ID_OK
    // after OnOK succeeded, res::ID_CANCEL after the cancel command.
    int DoModal();

    // The initialisation that precedes the first showing; DoModal calls it.
    // Tests call it directly to drive the window without a modal loop.
    bool InitDialog();

    QWidget *GetDlgItem(int nId) const;
    const DialogBaseUnits &baseUnits() const { return m_baseUnits; }
    const QFont &dialogFont() const { return m_font; }
    const DialogTemplate &dialogTemplate() const { return m_template; }

protected:
    // Towards the controls when bSaveAndValidate is false; towards the members
    // when true, returning false (after telling the user) when a control
    // holds nothing acceptable.
    virtual bool DoDataExchange(bool bSaveAndValidate);
    // Default: the exchange towards the controls; true puts the focus on the
    // first tab stop.
    virtual bool OnInitDialog();
    // Default: the exchange towards the members, then the end with ID_OK.
    virtual void OnOK();

    // The radio group whose first button has this ID; button IDs in the
    // group are the positions 0, 1, ... in template order.
    QButtonGroup *radioGroup(int nFirstId) const;
    // Checks the button at nPosition and unchecks the others (all of them for
    // a position outside the group).
    void checkRadio(int nFirstId, int nPosition);
    // Position of the checked button, or -1 when none is checked.
    int checkedRadio(int nFirstId) const;

    bool eventFilter(QObject *pWatched, QEvent *pEvent) override;
    bool focusNextPrevChild(bool bNext) override;

private:
    QWidget *createControl(const ControlTemplate &control);
    void moveRadioCheck(QAbstractButton *pButton, bool bForward);

    const DialogTemplate &m_template;
    QFont m_font;
    DialogBaseUnits m_baseUnits;
    std::map<int, QWidget *> m_controls;
    std::map<int, QButtonGroup *> m_radioGroups; // by first button ID
    std::vector<QWidget *> m_tabStops;           // template order
    QStyle *m_pRadioStyle = nullptr;
    bool m_bInitialised = false;
};

} // namespace quillmere
