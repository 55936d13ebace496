#include "templatedialog.h"

#include "resource.h"
#include "townicon.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <qdrawutil.h>

#include <algorithm>

namespace quillmere {

namespace {

bool isAsciiDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A single-line edit that refuses typed characters other than digits, while
// pasted or dropped text goes in unfiltered.
class NumberEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *pEvent) override
    {
        // Ctrl and Ctrl+Shift keys are the line edit's commands (copy, paste,
        // undo, ...); with any other modifiers, Alt and AltGr among them, it
        // inserts the key's text, so Alt+Q would type a q.
        const QString typed = pEvent->text();
        const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
        const bool bCommand = modifiers == Qt::ControlModifier ||
                              modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        if (!bCommand && !typed.isEmpty() && typed.front().isPrint() && !isAsciiDigits(typed)) {
            QApplication::beep();
            pEvent->accept();
            return;
        }
        QLineEdit::keyPressEvent(pEvent);
    }

    // Composed characters arrive here rather than as key presses.
    void inputMethodEvent(QInputMethodEvent *pEvent) override
    {
        if (isAsciiDigits(pEvent->commitString())) {
            QLineEdit::inputMethodEvent(pEvent);
            return;
        }
        QApplication::beep();
        QInputMethodEvent filtered(pEvent->preeditString(), pEvent->attributes());
        QLineEdit::inputMethodEvent(&filtered);
    }
};

// A group box as the dialog manager draws one: an etched frame whose top line
// runs through the middle of the title, so the template's controls, placed
// just below the title, stay clear of the line. (Styles that set the title
// above the frame would cut through the first control.)
class GroupFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
        qDrawShadeRect(&painter, frame, palette(), true, 1);
        if (title().isEmpty())
            return;
        const int nPad = 2;
        const QRect titleRect(metrics.averageCharWidth(), 0,
                              metrics.horizontalAdvance(title()) + 2 * nPad, metrics.height());
        painter.fillRect(titleRect, palette().window());
        style()->drawItemText(&painter, titleRect, Qt::AlignCenter, palette(), isEnabled(), title(),
                              QPalette::WindowText);
    }
};

// Templates are laid out for the Windows radio button, whose caption starts
// 17 pixels (at 96 dpi) from its left edge. Styles with a wider indicator or
// gap would clip the last letters, so the gap is narrowed to match.
class RadioCaptionStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *pOption,
                    const QWidget *pWidget) const override
    {
        const int nMetric = QProxyStyle::pixelMetric(metric, pOption, pWidget);
        if (metric != PM_RadioButtonLabelSpacing)
            return nMetric;
        const int nDpi = pWidget ? pWidget->logicalDpiX() : 96;
        const int nIndicator =
            QProxyStyle::pixelMetric(PM_ExclusiveIndicatorWidth, pOption, pWidget);
        return std::min(nMetric, std::max(2, (17 * nDpi + 48) / 96 - nIndicator));
    }
};

// The text a screen reader should announce for a control's caption.
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

} // namespace

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

TemplateDialog::TemplateDialog(const DialogTemplate &dialogTemplate, QWidget *pParent,
                               Qt::WindowFlags flags)
    : QDialog(pParent, flags)
    , m_template(dialogTemplate)
{
    setWindowTitle(toQString(m_template.caption));
    m_font = quillmere::dialogFont(toQString(m_template.fontFamily), m_template.pointSize,
                                   logicalDpiY());
    setFont(m_font);
    m_baseUnits = DialogBaseUnits::of(m_font);

    int nGroupFirstRadio = 0; // ID of the current group's first radio button
    QWidget *pPreviousTabStop = nullptr;
    for (const ControlTemplate &control : m_template.controls) {
        QWidget *pWidget = createControl(control);
        if (control.id != res::kNoId)
            m_controls[control.id] = pWidget;

        if (control.styles & style::Group)
            nGroupFirstRadio = 0;
        if (auto *pRadio = qobject_cast<QRadioButton *>(pWidget)) {
            if (nGroupFirstRadio == 0)
                nGroupFirstRadio = control.id;
            QButtonGroup *&pGroup = m_radioGroups[nGroupFirstRadio];
            if (!pGroup)
                pGroup = new QButtonGroup(this);
            pGroup->addButton(pRadio, static_cast<int>(pGroup->buttons().size()));
            pRadio->installEventFilter(this);
        }

        if (control.styles & style::TabStop) {
            if (pPreviousTabStop)
                setTabOrder(pPreviousTabStop, pWidget); // for assistive tools
            pPreviousTabStop = pWidget;
            m_tabStops.push_back(pWidget);
        } else {
            pWidget->setFocusPolicy(Qt::NoFocus);
        }
    }

    // Names and buddies once every control exists: a label may come after
    // the control it names.
    for (const ControlTemplate &control : m_template.controls) {
        if (!control.buddyId)
            continue;
        auto *pLabel = findChild<QLabel *>(toQString(control.objectName));
        QWidget *pBuddy = GetDlgItem(control.buddyId);
        if (pLabel && pBuddy) {
            pLabel->setBuddy(pBuddy);
            pBuddy->setAccessibleName(withoutMnemonic(pLabel->text()));
        }
    }

    setFixedSize(m_baseUnits.toPixelsX(m_template.cx), m_baseUnits.toPixelsY(m_template.cy));
}

TemplateDialog::~TemplateDialog() = default;

QWidget *TemplateDialog::createControl(const ControlTemplate &control)
{
    const QString text = toQString(control.text);
    const QRect rect = m_baseUnits.toPixels(control.x, control.y, control.cx, control.cy);
    QWidget *pWidget = nullptr;

    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto *pButton = new QPushButton(text, this);
        // Any focused push button takes Enter itself; otherwise the default does.
        pButton->setAutoDefault(true);
        pButton->setDefault(control.kind == ControlKind::DefPushButton);
        pWidget = pButton;
        break;
    }
    case ControlKind::AutoRadioButton: {
        auto *pRadio = new QRadioButton(text, this);
        // Exclusivity comes from the template's groups, not from the parent.
        pRadio->setAutoExclusive(false);
        if (!m_pRadioStyle) {
            m_pRadioStyle = new RadioCaptionStyle;
            m_pRadioStyle->setParent(this);
        }
        pRadio->setStyle(m_pRadioStyle);
        pWidget = pRadio;
        break;
    }
    case ControlKind::GroupBox: {
        auto *pFrame = new GroupFrame(text, this);
        // A frame drawn over its buttons must let clicks through to them.
        pFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        pWidget = pFrame;
        break;
    }
    case ControlKind::Edit:
        if (control.styles & style::MultiLine) {
            // Every multi-line edit of the templates wants Enter for itself.
            auto *pEdit = new QPlainTextEdit(this);
            pEdit->setTabChangesFocus(true);
            pEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            pEdit->setVerticalScrollBarPolicy(
                (control.styles & style::VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            pEdit->setFrameShape((control.styles & style::Border) ? QFrame::StyledPanel
                                                                  : QFrame::NoFrame);
            pWidget = pEdit;
        } else {
            QLineEdit *pEdit =
                (control.styles & style::Number) ? new NumberEdit(this) : new QLineEdit(this);
            pEdit->setText(text);
            pEdit->setFrame(control.styles & style::Border);
            pEdit->setAlignment(((control.styles & style::Right) ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
            pWidget = pEdit;
        }
        break;
    case ControlKind::DropList: {
        auto *pList = new QComboBox(this);
        pList->setEditable(false);
        pList->setFont(m_font);
        // The template's height includes the dropped list; the closed box is
        // as high as the style makes it.
        const int nClosed = std::min(pList->sizeHint().height(), rect.height());
        const int nItem = std::max(1, QFontMetrics(m_font).height() + 2);
        pList->setMaxVisibleItems(std::max(1, (rect.height() - nClosed) / nItem));
        pList->setGeometry(rect.x(), rect.y(), rect.width(), nClosed);
        pWidget = pList;
        break;
    }
    case ControlKind::LeftText: {
        auto *pLabel = new QLabel(text, this);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pLabel->setWordWrap(true);
        pWidget = pLabel;
        break;
    }
    case ControlKind::IconImage: {
        auto *pLabel = new QLabel(this);
        pLabel->setPixmap(townIconImage(32));
        pLabel->setAlignment(Qt::AlignCenter);
        pWidget = pLabel;
        break;
    }
    }

    pWidget->setObjectName(toQString(control.objectName));
    pWidget->setFont(m_font);
    if (!control.accessibleName.empty())
        pWidget->setAccessibleName(toQString(control.accessibleName));
    else if (!text.isEmpty())
        pWidget->setAccessibleName(withoutMnemonic(text));

    auto *pFrame = qobject_cast<QLabel *>(pWidget);
    if (pFrame && (control.styles & style::Sunken)) {
        pFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pFrame->setLineWidth(1);
        // A framed label would otherwise indent its text from the top as well
        // and lose the second line of a box two lines high.
        pFrame->setIndent(2);
        if (control.kind == ControlKind::LeftText)
            pFrame->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    if (control.kind == ControlKind::IconImage) {
        // An icon control takes the size of its icon, whatever the template says.
        const int nFrame = pFrame->frameWidth();
        pWidget->setGeometry(rect.x(), rect.y(), 32 + 2 * nFrame, 32 + 2 * nFrame);
    } else if (control.kind != ControlKind::DropList) {
        pWidget->setGeometry(rect);
    }
    return pWidget;
}

int TemplateDialog::DoModal()
{
    InitDialog();
    return exec() == QDialog::Accepted ? res::ID_OK : res::ID_CANCEL;
}

bool TemplateDialog::InitDialog()
{
    if (m_bInitialised)
        return true;
    m_bInitialised = true;
    const bool bDefaultFocus = OnInitDialog();
    if (bDefaultFocus && !m_tabStops.empty())
        m_tabStops.front()->setFocus(Qt::TabFocusReason);
    return bDefaultFocus;
}

QWidget *TemplateDialog::GetDlgItem(int nId) const
{
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

bool TemplateDialog::DoDataExchange(bool)
{
    return true;
}

bool TemplateDialog::OnInitDialog()
{
    DoDataExchange(false);
    return true;
}

void TemplateDialog::OnOK()
{
    if (DoDataExchange(true))
        accept();
}

QButtonGroup *TemplateDialog::radioGroup(int nFirstId) const
{
    const auto it = m_radioGroups.find(nFirstId);
    return it == m_radioGroups.end() ? nullptr : it->second;
}

void TemplateDialog::checkRadio(int nFirstId, int nPosition)
{
    QButtonGroup *pGroup = radioGroup(nFirstId);
    if (!pGroup)
        return;
    // An exclusive group refuses to uncheck its last button.
    pGroup->setExclusive(false);
    for (QAbstractButton *pButton : pGroup->buttons())
        pButton->setChecked(pGroup->id(pButton) == nPosition);
    pGroup->setExclusive(true);
}

int TemplateDialog::checkedRadio(int nFirstId) const
{
    const QButtonGroup *pGroup = radioGroup(nFirstId);
    return pGroup ? pGroup->checkedId() : -1;
}

bool TemplateDialog::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        auto *pButton = qobject_cast<QRadioButton *>(pWatched);
        const auto *pKey = static_cast<QKeyEvent *>(pEvent);
        const bool bPlain = (pKey->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (pButton && bPlain) {
            switch (pKey->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
                moveRadioCheck(pButton, true);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Left:
                moveRadioCheck(pButton, false);
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

// Tab and Shift+Tab visit every tab stop in template order. The toolkit's own
// chain would skip the unchecked buttons of a radio group, where the platform
// stops at each.
bool TemplateDialog::focusNextPrevChild(bool bNext)
{
    const QWidget *pFocus = QApplication::focusWidget();
    const auto nCount = static_cast<std::ptrdiff_t>(m_tabStops.size());
    std::ptrdiff_t nHere = bNext ? -1 : 0;
    for (std::ptrdiff_t i = 0; i < nCount; ++i)
        if (pFocus && (m_tabStops[i] == pFocus || m_tabStops[i]->isAncestorOf(pFocus)))
            nHere = i;
    for (std::ptrdiff_t nStep = 1; nStep <= nCount; ++nStep) {
        QWidget *pNext =
            m_tabStops[((nHere + (bNext ? nStep : -nStep)) % nCount + nCount) % nCount];
        if (pNext->isEnabled() && pNext->isVisible()) {
            pNext->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// Moves to the next (or previous) radio button of the group, wrapping around,
// and clicks it when it is not yet checked, so its handler reports the choice.
void TemplateDialog::moveRadioCheck(QAbstractButton *pButton, bool bForward)
{
    QButtonGroup *pGroup = pButton->group();
    if (!pGroup)
        return;
    const QList<QAbstractButton *> buttons = pGroup->buttons();
    const auto nCount = buttons.size();
    const auto nHere = buttons.indexOf(pButton);
    for (qsizetype nStep = 1; nStep < nCount; ++nStep) {
        const qsizetype nNext = (nHere + (bForward ? nStep : nCount - nStep)) % nCount;
        QAbstractButton *pNext = buttons[nNext];
        if (!pNext->isEnabled() || pNext->isHidden())
            continue;
        pNext->setFocus(bForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!pNext->isChecked())
            pNext->click();
        return;
    }
}

} // namespace quillmere
