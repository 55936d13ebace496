#include "templatedialog.h"

#include "dialogaccessibility.h"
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

// The icon control's image, in pixels.
constexpr int kIconSize = 32;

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
    void keyPressEvent(QKeyEvent *event) override
    {
        // Ctrl and Ctrl+Shift keys are the line edit's commands (copy, paste,
        // undo, ...); with any other modifiers, Alt and AltGr among them, it
        // inserts the key's text, so Alt+Q would type a q.
        const QString typed = event->text();
        const Qt::KeyboardModifiers modifiers = event->modifiers();
        const bool command = modifiers == Qt::ControlModifier ||
                             modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
        if (!command && !typed.isEmpty() && typed.front().isPrint() && !isAsciiDigits(typed)) {
            QApplication::beep();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    // Composed characters arrive here rather than as key presses.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (isAsciiDigits(event->commitString())) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        QApplication::beep();
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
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
        const int pad = 2;
        const QRect titleRect(metrics.averageCharWidth(), 0,
                              metrics.horizontalAdvance(title()) + 2 * pad, metrics.height());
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
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_RadioButtonLabelSpacing)
            return value;
        const int dpi = widget ? widget->logicalDpiX() : 96;
        const int indicator = QProxyStyle::pixelMetric(PM_ExclusiveIndicatorWidth, option, widget);
        return std::min(value, std::max(2, (17 * dpi + 48) / 96 - indicator));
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

TemplateDialog::TemplateDialog(const DialogTemplate &dialogTemplate, QWidget *parent,
                               Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , definition(dialogTemplate)
{
    installDialogAccessibility();
    setWindowTitle(toQString(definition.caption));
    templateFont = quillmere::dialogFont(toQString(definition.fontFamily), definition.pointSize,
                                         logicalDpiY());
    setFont(templateFont);
    units = DialogBaseUnits::of(templateFont);

    int groupFirstRadio = 0; // ID of the current group's first radio button
    QWidget *previousTabStop = nullptr;
    std::vector<QWidget *> made; // in template order
    for (const ControlTemplate &control : definition.controls) {
        QWidget *widget = createControl(control);
        made.push_back(widget);
        if (control.id != res::kNoId)
            controls[control.id] = widget;

        if (control.styles & style::Group)
            groupFirstRadio = 0;
        if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            if (groupFirstRadio == 0)
                groupFirstRadio = control.id;
            QButtonGroup *&group = radioGroups[groupFirstRadio];
            if (!group)
                group = new QButtonGroup(this);
            group->addButton(radio, static_cast<int>(group->buttons().size()));
            radio->installEventFilter(this);
        }

        if (control.styles & style::TabStop) {
            if (previousTabStop)
                setTabOrder(previousTabStop, widget); // for assistive tools
            previousTabStop = widget;
            tabStops.push_back(widget);
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }

    // Names and buddies once every control exists: a label may come after
    // the control it names.
    for (const ControlTemplate &control : definition.controls) {
        if (!control.buddyId)
            continue;
        auto *label = findChild<QLabel *>(toQString(control.objectName));
        QWidget *buddy = GetDlgItem(control.buddyId);
        if (label && buddy) {
            label->setBuddy(buddy);
            buddy->setAccessibleName(withoutMnemonic(label->text()));
        }
    }

    findFrames(made);
    setFixedSize(units.toPixelsX(definition.cx), units.toPixelsY(definition.cy));
}

// A radio button belongs to the innermost group box whose rectangle holds
// its own, as readers on the platform find a button's group box; the group
// marks decide the arrow keys' groups, which may run past a frame.
void TemplateDialog::findFrames(const std::vector<QWidget *> &made)
{
    const auto rectOf = [](const ControlTemplate &control) {
        return QRect(control.x, control.y, control.cx, control.cy);
    };
    const std::span<const ControlTemplate> rows = definition.controls;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != ControlKind::AutoRadioButton)
            continue;
        std::size_t innermost = rows.size();
        for (std::size_t f = 0; f < rows.size(); ++f)
            if (rows[f].kind == ControlKind::GroupBox &&
                rectOf(rows[f]).contains(rectOf(rows[i])) &&
                (innermost == rows.size() || rectOf(rows[innermost]).contains(rectOf(rows[f]))))
                innermost = f;
        if (innermost != rows.size())
            frames.emplace_back(made[i], made[innermost]);
    }
}

QWidget *TemplateDialog::frameOf(const QWidget *control) const
{
    for (const auto &[button, frame] : frames)
        if (button == control)
            return frame;
    return nullptr;
}

QList<QWidget *> TemplateDialog::membersOf(const QWidget *frame) const
{
    QList<QWidget *> members;
    for (const auto &[button, buttonFrame] : frames)
        if (buttonFrame == frame)
            members.append(button);
    return members;
}

TemplateDialog::~TemplateDialog() = default;

QWidget *TemplateDialog::createControl(const ControlTemplate &control)
{
    const QString text = toQString(control.text);
    const QRect rect = units.toPixels(control.x, control.y, control.cx, control.cy);
    QWidget *widget = newWidget(control, text, rect);
    widget->setObjectName(toQString(control.objectName));
    widget->setFont(templateFont);
    if (!control.accessibleName.empty())
        widget->setAccessibleName(toQString(control.accessibleName));
    else if (!text.isEmpty())
        widget->setAccessibleName(withoutMnemonic(text));
    if (control.styles & style::Sunken)
        sinkFrame(control, widget);
    place(control, widget, rect);
    return widget;
}

QWidget *TemplateDialog::newWidget(const ControlTemplate &control, const QString &text,
                                   const QRect &rect)
{
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto *button = new QPushButton(text, this);
        // Any focused push button takes Enter itself; otherwise the default does.
        button->setAutoDefault(true);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        return button;
    }
    case ControlKind::AutoRadioButton:
        return newRadioButton(text);
    case ControlKind::GroupBox: {
        auto *frame = new GroupFrame(text, this);
        // A frame drawn over its buttons must let clicks through to them.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        return frame;
    }
    case ControlKind::Edit:
        if (control.styles & style::MultiLine)
            return newMultiLineEdit(control);
        return newLineEdit(control, text);
    case ControlKind::DropList:
        return newDropList(rect);
    case ControlKind::LeftText: {
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::IconImage: {
        auto *label = new QLabel(this);
        label->setPixmap(townIconImage(kIconSize));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    }
    return nullptr;
}

QRadioButton *TemplateDialog::newRadioButton(const QString &text)
{
    auto *radio = new QRadioButton(text, this);
    // Exclusivity comes from the template's groups, not from the parent.
    radio->setAutoExclusive(false);
    if (!radioStyle) {
        radioStyle = new RadioCaptionStyle;
        radioStyle->setParent(this);
    }
    radio->setStyle(radioStyle);
    return radio;
}

QPlainTextEdit *TemplateDialog::newMultiLineEdit(const ControlTemplate &control)
{
    // Every multi-line edit of the templates wants Enter for itself.
    auto *edit = new QPlainTextEdit(this);
    edit->setTabChangesFocus(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy((control.styles & style::VScroll) ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
    edit->setFrameShape((control.styles & style::Border) ? QFrame::StyledPanel : QFrame::NoFrame);
    return edit;
}

QLineEdit *TemplateDialog::newLineEdit(const ControlTemplate &control, const QString &text)
{
    QLineEdit *edit = (control.styles & style::Number) ? new NumberEdit(this) : new QLineEdit(this);
    edit->setText(text);
    edit->setFrame(control.styles & style::Border);
    edit->setAlignment(((control.styles & style::Right) ? Qt::AlignRight : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    return edit;
}

QComboBox *TemplateDialog::newDropList(const QRect &rect)
{
    auto *list = new QComboBox(this);
    list->setEditable(false);
    list->setFont(templateFont);
    // The template's height includes the dropped list; the closed box is
    // as high as the style makes it.
    const int closed = std::min(list->sizeHint().height(), rect.height());
    const int item = std::max(1, QFontMetrics(templateFont).height() + 2);
    list->setMaxVisibleItems(std::max(1, (rect.height() - closed) / item));
    list->setGeometry(rect.x(), rect.y(), rect.width(), closed);
    return list;
}

// A sunken control is a label in a sunken panel.
void TemplateDialog::sinkFrame(const ControlTemplate &control, QWidget *widget)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label)
        return;
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    // A framed label would otherwise indent its text from the top as well
    // and lose the second line of a box two lines high.
    label->setIndent(2);
    if (control.kind == ControlKind::LeftText)
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TemplateDialog::place(const ControlTemplate &control, QWidget *widget, const QRect &rect)
{
    switch (control.kind) {
    case ControlKind::IconImage: {
        // An icon control takes the size of its icon, whatever the template says.
        const auto *label = qobject_cast<QLabel *>(widget);
        const int side = kIconSize + 2 * label->frameWidth();
        widget->setGeometry(rect.x(), rect.y(), side, side);
        break;
    }
    case ControlKind::DropList:
        break; // placed when made: its closed height is the style's
    default:
        widget->setGeometry(rect);
        break;
    }
}

int TemplateDialog::DoModal()
{
    InitDialog();
    return exec() == QDialog::Accepted ? res::ID_OK : res::ID_CANCEL;
}

bool TemplateDialog::InitDialog()
{
    if (initialised)
        return true;
    initialised = true;
    const bool defaultFocus = OnInitDialog();
    if (defaultFocus && !tabStops.empty())
        tabStops.front()->setFocus(Qt::TabFocusReason);
    return defaultFocus;
}

QWidget *TemplateDialog::GetDlgItem(int id) const
{
    const auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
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

QButtonGroup *TemplateDialog::radioGroup(int firstId) const
{
    const auto it = radioGroups.find(firstId);
    return it == radioGroups.end() ? nullptr : it->second;
}

void TemplateDialog::checkRadio(int firstId, int position)
{
    QButtonGroup *group = radioGroup(firstId);
    if (!group)
        return;
    // An exclusive group refuses to uncheck its last button.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(group->id(button) == position);
    group->setExclusive(true);
}

int TemplateDialog::checkedRadio(int firstId) const
{
    const QButtonGroup *group = radioGroup(firstId);
    return group ? group->checkedId() : -1;
}

bool TemplateDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<QRadioButton *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (button && plain) {
            switch (key->key()) {
            case Qt::Key_Down:
            case Qt::Key_Right:
                moveRadioCheck(button, true);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Left:
                moveRadioCheck(button, false);
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tab and Shift+Tab visit every tab stop in template order. The toolkit's own
// chain would skip the unchecked buttons of a radio group, where the platform
// stops at each.
bool TemplateDialog::focusNextPrevChild(bool next)
{
    const QWidget *focus = QApplication::focusWidget();
    const auto count = static_cast<std::ptrdiff_t>(tabStops.size());
    std::ptrdiff_t here = next ? -1 : 0;
    for (std::ptrdiff_t i = 0; i < count; ++i)
        if (focus && (tabStops[i] == focus || tabStops[i]->isAncestorOf(focus)))
            here = i;
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        QWidget *nextStop = tabStops[((here + (next ? step : -step)) % count + count) % count];
        if (nextStop->isEnabled() && nextStop->isVisible()) {
            nextStop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// Moves to the next (or previous) radio button of the group, wrapping around,
// and clicks it when it is not yet checked, so its handler reports the choice.
void TemplateDialog::moveRadioCheck(QAbstractButton *button, bool forward)
{
    QButtonGroup *group = button->group();
    if (!group)
        return;
    const QList<QAbstractButton *> buttons = group->buttons();
    const auto count = buttons.size();
    const auto here = buttons.indexOf(button);
    for (qsizetype step = 1; step < count; ++step) {
        const qsizetype nextIndex = (here + (forward ? step : count - step)) % count;
        QAbstractButton *nextStop = buttons[nextIndex];
        if (!nextStop->isEnabled() || nextStop->isHidden())
            continue;
        nextStop->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (!nextStop->isChecked())
            nextStop->click();
        return;
    }
}

} // namespace quillmere
