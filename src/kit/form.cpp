#include "kit/form.h"
#include "kit/run_modal.h"

#include "kit/field_binder.h"
#include "kit/first_show.h"
#include "kit/guard.h"
#include "kit/keyboard_rule.h"
#include "kit/pointer_rule.h"
#include "kit/table_model.h"
#include "kit/window_owner.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QPushButton>

namespace kit {

Qt::WindowFlags formWindowFlags(bool closeBox)
{
    // A dialog's own flags give a close box and no minimise or maximise. Without
    // the customize flag Qt leaves the window manager's functions unrestricted,
    // so taking the close box off alone does not take it off.
    if (closeBox)
        return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

QString withExitMnemonic(const QString& caption)
{
    QString text = caption;
    text.replace(u'&', QStringLiteral("&&"));
    qsizetype at = text.indexOf(u'х');
    if (at < 0)
        at = text.indexOf(u'Х');
    if (at >= 0)
        text.insert(at, u'&');
    return text;
}

Form::Form(Closable closable, QWidget* parent)
    : QDialog(parent ? parent : ownerWindow())
    , closeBox_(closable == Closable::Yes || closable == Closable::ByCloseBox)
    , escape_(closable == Closable::Yes || closable == Closable::ByEscape)
    , adopted_(!parent)
{
    KeyboardRule::install();
    PointerRule::install();
    setModal(true);
    setWindowFlags(formWindowFlags(closeBox_));
}

Form::~Form()
{
    // A form's tables are members of the form that derives from this one and
    // are gone by now, while its widgets still are to be destroyed: hiding them
    // moves the focus and closes open cells, which must no longer reach the tables.
    for (FieldBinder* binder : findChildren<FieldBinder*>())
        binder->release();
    for (TableModel* rows : findChildren<TableModel*>())
        rows->release();
    // Nor may they call the form: a box that loses the focus as it goes would
    // run a slot of the derived form, which is already destroyed.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // A form opened from this one but owned elsewhere is not destroyed with it.
    for (QObject* child : children()) {
        if (auto* form = qobject_cast<Form*>(child); form && form->adopted_)
            form->setParent(nullptr, form->windowFlags());
    }
}

QPushButton* Form::addExitButton(const QString& caption)
{
    return addButton(QStringLiteral("exit"), withExitMnemonic(caption), QString(), [this] { leave(); });
}

QPushButton* Form::addButton(const QString& objectName, const QString& caption, const QString& toolTip,
                             std::function<void()> action)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, guarded(std::move(action)));
    return button;
}

void Form::leave()
{
    if (!FieldBinder::commitFocusedEditor() || !canLeave())
        return;
    onLeave();
    leaving_ = true;
    done(QDialog::Accepted);
    leaving_ = false;
}

void Form::reject()
{
    // Escape ends up here.
    if (escape_)
        leave();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (leaving_) {
        QDialog::closeEvent(event);
        return;
    }
    // The close box, or what a window manager offers in its place.
    event->ignore();
    if (closeBox_)
        leave();
}

void Form::showEvent(QShowEvent* event)
{
    // Before the dialog centres itself, so that it centres at its full width.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        fitGridsToColumns(this);
        focusFirstInput(this);
    }
    QDialog::showEvent(event);
}

std::optional<QRect> Form::hideMeanwhile()
{
    const std::optional<QRect> stood = isVisible() ? std::optional<QRect>(geometry()) : std::nullopt;
    hide();
    return stood;
}

void Form::comeBack(const std::optional<QRect>& stood)
{
    if (!stood)
        return;
    // Shown again, a dialog is centred anew and a window manager places it anew:
    // it comes back where it was, at its size, wherever the user had put it.
    setGeometry(*stood);
    show();
}

int Form::runChild(QDialog& child)
{
    FieldBinder::commitFocusedEditor();
    const std::optional<QRect> stood = hideMeanwhile();
    const int result = runModal(child);
    comeBack(stood);
    return result;
}

bool Form::runChild(const std::function<void()>& opensForms)
{
    FieldBinder::commitFocusedEditor();
    bool left = false;
    const QMetaObject::Connection watch = connect(this, &QDialog::finished, this, [&left] { left = true; });
    const std::optional<QRect> stood = hideMeanwhile();
    {
        const OpenedFrom opener(this);
        runGuarded(opensForms);
    }
    disconnect(watch);
    if (!left)
        comeBack(stood);
    return !left;
}

} // namespace kit
