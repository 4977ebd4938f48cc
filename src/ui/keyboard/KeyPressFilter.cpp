#include "ui/keyboard/KeyPressFilter.h"

#include "engine/KeyCodeMap.h"
#include "ui/keyboard/KeyEventRule.h"
#include "ui/keyboard/KeyboardPageModel.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace tacta {

namespace {

// X11 keycodes are evdev codes moved up by 8; so are Wayland's xkb keycodes.
constexpr quint32 kX11KeycodeOffset = 8;

std::optional<std::uint16_t> keyCodeOfEvent(const QKeyEvent& event)
{
    const quint32 native = event.nativeScanCode();
    if (native < kX11KeycodeOffset || native - kX11KeycodeOffset > 0xFFFF)
        return std::nullopt;
    return keyCodeForEvdev(std::uint16_t(native - kX11KeycodeOffset));
}

}  // namespace

KeyPressFilter::KeyPressFilter(QObject* parent) : QObject(parent)
{
    // Another window (or application) took the keyboard: nothing stays down.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (m_page && focus != m_window)
            m_page->releaseAll();
    });
}

KeyPressFilter::~KeyPressFilter() { uninstall(); }

void KeyPressFilter::setWindow(QQuickWindow* window)
{
    if (window == m_window.data())
        return;
    uninstall();
    m_window = window;
    install();
    Q_EMIT windowChanged();
}

void KeyPressFilter::setKeyboard(QQuickItem* item)
{
    if (item == m_keyboard)
        return;
    m_keyboard = item;
    Q_EMIT keyboardChanged();
}

void KeyPressFilter::setPage(KeyboardPageModel* page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void KeyPressFilter::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        install();
    } else {
        uninstall();
        if (m_page)
            m_page->releaseAll();
    }
    Q_EMIT activeChanged();
}

void KeyPressFilter::setDialogOpen(bool open)
{
    if (open == m_dialogOpen)
        return;
    m_dialogOpen = open;
    Q_EMIT dialogOpenChanged();
}

void KeyPressFilter::install()
{
    if (m_installed || !m_active || !m_window)
        return;
    m_window->installEventFilter(this);
    if (QQuickWindow* quick = window())
        m_focusWatch = connect(quick, &QQuickWindow::activeFocusItemChanged, this, &KeyPressFilter::noteFocusReason);
    noteFocusReason();
    m_installed = true;
}

void KeyPressFilter::uninstall()
{
    if (m_installed && m_window)
        m_window->removeEventFilter(this);
    disconnect(m_focusWatch);
    m_clicked = nullptr;
    m_installed = false;
}

void KeyPressFilter::noteFocusReason()
{
    const QQuickWindow* quick = window();
    QQuickItem* focus = quick ? quick->activeFocusItem() : nullptr;
    const QVariant reason = focus ? focus->property("focusReason") : QVariant();
    if (!reason.isValid())
        return;
    switch (reason.toInt()) {
    case Qt::MouseFocusReason:
        m_clicked = focus;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_clicked = nullptr;
        break;
    default:
        // A menu, list or dialog opened with the pointer gives the focus back
        // to its button with another reason, so the button would show it and
        // take Space, Return and the arrows: they go to the drawn keyboard,
        // which then holds (and shows) the focus.
        if (focus == m_clicked) {
            m_clicked = nullptr;
            QMetaObject::invokeMethod(this, [this, back = QPointer<QQuickItem>(focus)] {
                const QQuickWindow* w = window();
                if (back && m_keyboard && m_keyboard->isVisible() && w && w->activeFocusItem() == back)
                    m_keyboard->forceActiveFocus(Qt::OtherFocusReason);
            }, Qt::QueuedConnection);
        }
        break;
    }
}

namespace {

// An open list (a combo box's) or the inside of a menu or dialog: every key
// is theirs while they are open.
bool inOpenPopup(const QQuickItem* focus)
{
    if (const auto* popup = focus->property("popup").value<QObject*>(); popup && popup->property("visible").toBool())
        return true;
    for (const QQuickItem* item = focus; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

}  // namespace

KeyEventFacts::Focus KeyPressFilter::focusHolder() const
{
    using Focus = KeyEventFacts::Focus;
    const QQuickWindow* quick = window();
    const QQuickItem* focus = quick ? quick->activeFocusItem() : nullptr;
    if (!focus || focus == quick->contentItem())
        return Focus::Free;
    // The drawn keyboard or an item that holds it (the page itself).
    for (const QQuickItem* item = m_keyboard; item; item = item->parentItem()) {
        if (item == focus)
            return Focus::Free;
    }
    if (inOpenPopup(focus))
        return Focus::OpenList;
    if (focus->flags().testFlag(QQuickItem::ItemAcceptsInputMethod))
        return Focus::Text;
    // A control keeps the focus a click gave it but shows no focus and is
    // not being worked from the keyboard: the keys still pick drawn keys.
    const QVariant reason = focus->property("focusReason");
    if (reason.isValid() && reason.toInt() == Qt::MouseFocusReason)
        return Focus::Free;
    return Focus::Control;
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_page)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    KeyEventFacts facts;
    facts.type = event->type() == QEvent::KeyPress ? KeyEventFacts::Type::Press : KeyEventFacts::Type::Release;
    facts.autoRepeat = key->isAutoRepeat();
    facts.windowActive = m_window->isActive();
    facts.dialogOpen = m_dialogOpen;
    facts.shortcutModifier = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    facts.focus = focusHolder();
    facts.code = keyCodeOfEvent(*key);

    const KeyEventDecision decision = decideKeyEvent(facts);
    using Action = KeyEventDecision::Action;
    switch (decision.action) {
    case Action::Select: m_page->keyPressed(*facts.code, false); break;
    case Action::Repeat: m_page->keyPressed(*facts.code, true); break;
    case Action::Release: m_page->keyReleased(*facts.code); break;
    case Action::ModifierDown: m_page->modifierChanged(*facts.code, true); break;
    case Action::ModifierUp: m_page->modifierChanged(*facts.code, false); break;
    case Action::None: break;
    }
    return decision.swallow;
}

}  // namespace tacta
