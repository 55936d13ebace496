#include "dialogaccessibility.h"

#include "templatedialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QRadioButton>

namespace quillmere {

namespace {

TemplateDialog *dialogOf(const QWidget *control)
{
    return qobject_cast<TemplateDialog *>(control->parentWidget());
}

QAccessibleInterface *interfaceOf(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

// The toolkit calls a checkable button that is not auto-exclusive a check
// box; the template's buttons take their exclusivity from the template's
// groups instead, and are radio buttons all the same.
class RadioButtonInterface : public QAccessibleWidget
{
public:
    explicit RadioButtonInterface(QRadioButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QAccessibleInterface *parent() const override
    {
        if (QAccessibleInterface *frame = frameInterface())
            return frame;
        return QAccessibleWidget::parent();
    }

    // Labelled by its group box, as the toolkit relates a widget to the
    // titled group box it sits in: readers announce the group with it.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label)
            if (QAccessibleInterface *frame = frameInterface())
                relations.append({frame, QAccessible::Label});
        return relations;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction();
        return names << QAccessibleWidget::actionNames();
    }

    // A click, as the mouse and the arrow keys give, so the dialog hears of
    // the choice; a checked button stays checked, its group being exclusive.
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QRadioButton *button() const { return static_cast<QRadioButton *>(widget()); }

    QAccessibleInterface *frameInterface() const
    {
        const TemplateDialog *dialog = dialogOf(button());
        return dialog ? interfaceOf(dialog->frameOf(button())) : nullptr;
    }
};

// A widget whose accessible children are a list of its own.
class ListedChildrenInterface : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(listed().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> list = listed();
        return index >= 0 && index < list.size() ? list[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return static_cast<int>(listed().indexOf(child));
    }

protected:
    virtual QList<QAccessibleInterface *> listed() const = 0;
};

// A group box whose children are the radio buttons its frame holds.
class GroupFrameInterface : public ListedChildrenInterface
{
public:
    explicit GroupFrameInterface(QGroupBox *frame)
        : ListedChildrenInterface(frame, QAccessible::Grouping)
    {}

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            for (QAccessibleInterface *member : listed())
                relations.append({member, QAccessible::Labelled});
        return relations;
    }

protected:
    QList<QAccessibleInterface *> listed() const override
    {
        QList<QAccessibleInterface *> list;
        if (const TemplateDialog *dialog = dialogOf(widget()))
            for (QWidget *member : dialog->membersOf(widget()))
                if (QAccessibleInterface *memberInterface = interfaceOf(member))
                    list.append(memberInterface);
        return list;
    }
};

// The dialog, its group boxes holding their radio buttons. A group box
// stands where its first button stands, so that reading the window in order
// meets the group where the tab key does.
class TemplateDialogInterface : public ListedChildrenInterface
{
public:
    explicit TemplateDialogInterface(TemplateDialog *dialog)
        : ListedChildrenInterface(dialog, QAccessible::Dialog)
    {}

protected:
    QList<QAccessibleInterface *> listed() const override
    {
        const auto *dialog = static_cast<const TemplateDialog *>(widget());
        QList<QAccessibleInterface *> list;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
            QAccessibleInterface *child = QAccessibleWidget::child(i);
            auto *control = child ? qobject_cast<QWidget *>(child->object()) : nullptr;
            if (!control)
                continue;
            if (QWidget *frame = dialog->frameOf(control))
                child = interfaceOf(frame);
            else if (!dialog->membersOf(control).isEmpty())
                continue; // placed with its first button
            if (child && !list.contains(child))
                list.append(child);
        }
        return list;
    }
};

QAccessibleInterface *templateDialogInterface(const QString &, QObject *object)
{
    if (auto *dialog = qobject_cast<TemplateDialog *>(object))
        return new TemplateDialogInterface(dialog);
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !dialogOf(widget))
        return nullptr;
    if (auto *button = qobject_cast<QRadioButton *>(widget))
        return new RadioButtonInterface(button);
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        return new GroupFrameInterface(frame);
    return nullptr;
}

} // namespace

void installDialogAccessibility()
{
    // Factories installed later are asked first, so these come before the
    // toolkit's own.
    static const bool installed = [] {
        QAccessible::installFactory(templateDialogInterface);
        return true;
    }();
    (void)installed;
}

} // namespace quillmere
