#include "win32/menu/menu_accessible.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::win32 {
namespace {

using menu::AccessibleNode;
using menu::AccessibleRole;

// What a VARIANT child id names: the client itself, or a node's position in the list.
struct Target {
    bool self = false;
    int node = -1;
};

std::optional<Target> targetOf(const VARIANT& child, const std::vector<AccessibleNode>& nodes) {
    if (child.vt != VT_I4) return std::nullopt;
    if (child.lVal == CHILDID_SELF) return Target{.self = true};
    if (child.lVal < 1 || child.lVal > static_cast<long>(nodes.size())) return std::nullopt;
    return Target{.node = static_cast<int>(child.lVal - 1)};
}

void setChildId(VARIANT* out, long id) {
    out->vt = VT_I4;
    out->lVal = id;
}

HRESULT text(std::u16string_view value, BSTR* out) {
    if (value.empty()) return S_FALSE;
    *out = ::SysAllocStringLen(reinterpret_cast<const wchar_t*>(value.data()), static_cast<UINT>(value.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

long stateBits(const menu::AccessibleStates& states) {
    long bits = 0;
    if (states.expanded) bits |= STATE_SYSTEM_EXPANDED;
    if (states.collapsed) bits |= STATE_SYSTEM_COLLAPSED;
    if (states.hot) bits |= STATE_SYSTEM_HOTTRACKED;
    if (states.pressed) bits |= STATE_SYSTEM_PRESSED;
    if (states.disabled) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (states.checked) bits |= STATE_SYSTEM_CHECKED;
    if (states.offscreen) bits |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    return bits;
}

long roleOf(AccessibleRole role) {
    // A header opens and shuts its group: the button MSAA has for that.
    return role == AccessibleRole::Header ? ROLE_SYSTEM_OUTLINEBUTTON : ROLE_SYSTEM_PUSHBUTTON;
}

}  // namespace

HRESULT MenuAccessible::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (riid == __uuidof(IOleWindow)) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG MenuAccessible::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

ULONG MenuAccessible::Release() {
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT MenuAccessible::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT MenuAccessible::GetWindow(HWND* window) {
    if (window == nullptr) return E_POINTER;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    *window = source_->accessibleWindow();
    return S_OK;
}

HRESULT MenuAccessible::get_accParent(IDispatch** parent) {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    // The window's own object (its frame) holds the client, as for every window.
    return ::CreateStdAccessibleObject(source_->accessibleWindow(), OBJID_WINDOW, __uuidof(IDispatch),
                                       reinterpret_cast<void**>(parent));
}

HRESULT MenuAccessible::get_accChildCount(long* count) {
    if (count == nullptr) return E_POINTER;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(menu::accessibleNodes(source_->accessibleMenu()).size());
    return S_OK;
}

HRESULT MenuAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto target = targetOf(child, menu::accessibleNodes(source_->accessibleMenu()));
    if (!target || target->self) return E_INVALIDARG;
    return S_FALSE;  // a simple element: its parent answers for it by child id
}

HRESULT MenuAccessible::get_accName(VARIANT child, BSTR* name) {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    return text(target->self ? std::u16string_view(source_->accessibleName()) : nodes[target->node].name, name);
}

HRESULT MenuAccessible::get_accValue(VARIANT, BSTR* value) {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT MenuAccessible::get_accDescription(VARIANT child, BSTR* description) {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    return target->self ? S_FALSE : text(nodes[target->node].description, description);
}

HRESULT MenuAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (role == nullptr) return E_POINTER;
    ::VariantInit(role);
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    setChildId(role, target->self ? ROLE_SYSTEM_CLIENT : roleOf(nodes[target->node].role));
    return S_OK;
}

HRESULT MenuAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (state == nullptr) return E_POINTER;
    ::VariantInit(state);
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    long bits = 0;
    if (target->self)
        bits = ::IsWindowVisible(source_->accessibleWindow()) ? 0 : STATE_SYSTEM_INVISIBLE;
    else
        bits = stateBits(nodes[target->node].states);
    setChildId(state, bits);
    return S_OK;
}

HRESULT MenuAccessible::get_accHelp(VARIANT, BSTR* help) {
    if (help == nullptr) return E_POINTER;
    *help = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT MenuAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = -1;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT MenuAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut == nullptr) return E_POINTER;
    *shortcut = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

// The bar never takes the keyboard; the part under the pointer is what a reader follows.
HRESULT MenuAccessible::get_accFocus(VARIANT* child) {
    if (child == nullptr) return E_POINTER;
    ::VariantInit(child);
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const menu::RollupMenu& menu = source_->accessibleMenu();
    const auto hot = menu::accessibleNodeOf(menu::accessibleNodes(menu), menu.hot());
    if (!hot) return S_FALSE;
    setChildId(child, *hot + 1);
    return S_OK;
}

HRESULT MenuAccessible::get_accSelection(VARIANT* children) {
    if (children == nullptr) return E_POINTER;
    ::VariantInit(children);
    return S_FALSE;
}

HRESULT MenuAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    return target->self ? S_FALSE : text(nodes[target->node].defaultAction, action);
}

HRESULT MenuAccessible::accSelect(long, VARIANT) { return DISP_E_MEMBERNOTFOUND; }

HRESULT MenuAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    const HWND window = source_->accessibleWindow();
    RECT rect{};
    if (target->self) {
        ::GetClientRect(window, &rect);
    } else {
        const menu::Rect& r = nodes[target->node].rect;
        rect = RECT{r.left, r.top, r.right(), r.bottom()};
    }
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT MenuAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (end == nullptr) return E_POINTER;
    ::VariantInit(end);
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(start, nodes);
    if (!target) return E_INVALIDARG;
    const long count = static_cast<long>(nodes.size());
    long to = 0;  // a 1-based child id; out of range: nothing there
    if (target->self) {
        if (direction == NAVDIR_FIRSTCHILD)
            to = 1;
        else if (direction == NAVDIR_LASTCHILD)
            to = count;
        else
            return S_FALSE;  // the client's own siblings are its window's to tell
    } else {
        const long at = target->node + 1;
        // Headers and items stand in one column: down and next go the same way.
        if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            to = at + 1;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            to = at - 1;
        else if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD || direction == NAVDIR_LEFT ||
                 direction == NAVDIR_RIGHT)
            return S_FALSE;
        else
            return E_INVALIDARG;
    }
    if (to < 1 || to > count) return S_FALSE;
    setChildId(end, to);
    return S_OK;
}

HRESULT MenuAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (child == nullptr) return E_POINTER;
    ::VariantInit(child);
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const HWND window = source_->accessibleWindow();
    POINT point{x, y};
    ::ScreenToClient(window, &point);
    RECT client{};
    ::GetClientRect(window, &client);
    if (!::PtInRect(&client, point)) return S_FALSE;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto at = menu::accessibleNodeAt(nodes, menu::Point{point.x, point.y});
    setChildId(child, at ? *at + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT MenuAccessible::accDoDefaultAction(VARIANT child) {
    if (source_ == nullptr) return CO_E_OBJNOTCONNECTED;
    const auto nodes = menu::accessibleNodes(source_->accessibleMenu());
    const auto target = targetOf(child, nodes);
    if (!target) return E_INVALIDARG;
    if (target->self) return DISP_E_MEMBERNOTFOUND;
    return source_->requestClick(nodes[target->node]) ? S_OK : E_FAIL;
}

}  // namespace tolvane::win32
