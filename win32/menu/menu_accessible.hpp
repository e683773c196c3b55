#pragma once
// The roll-up menu as screen readers and automation tools see it: an IAccessible for the
// menu window's client area whose children (1-based child ids, no objects of their own)
// are the shown headers and items the core lists. It reads the menu live at every call
// and hands a default action to its window, which clicks from its own message loop.
#include <windows.h>
#include <oleacc.h>

#include <string>

#include "core/menu/menu_accessibility.hpp"
#include "core/menu/rollup_menu.hpp"

namespace tolvane::win32 {

// What the accessible object asks of the window that shows the menu.
class MenuAccessibleSource {
public:
    MenuAccessibleSource() = default;
    MenuAccessibleSource(const MenuAccessibleSource&) = delete;
    MenuAccessibleSource& operator=(const MenuAccessibleSource&) = delete;
    virtual ~MenuAccessibleSource() = default;

    [[nodiscard]] virtual HWND accessibleWindow() const = 0;
    [[nodiscard]] virtual const menu::RollupMenu& accessibleMenu() const = 0;
    // The bar's name, e.g. "Tolvane — notepad — notepad.exe".
    [[nodiscard]] virtual const std::u16string& accessibleName() const = 0;
    // Clicks the node soon, as a left click on it would; false when it cannot be asked.
    virtual bool requestClick(const menu::AccessibleNode& node) = 0;
};

// Reference-counted as COM wants; the window keeps one reference and disconnects it when
// it goes, after which every call fails with CO_E_OBJNOTCONNECTED.
class MenuAccessible final : public IAccessible, public IOleWindow {
public:
    explicit MenuAccessible(MenuAccessibleSource& source) : source_(&source) {}
    MenuAccessible(const MenuAccessible&) = delete;
    MenuAccessible& operator=(const MenuAccessible&) = delete;

    void disconnect() noexcept { source_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: not offered (clients call IAccessible directly).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

    // IOleWindow: the window a client's WindowFromAccessibleObject finds.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

private:
    ~MenuAccessible() = default;

    LONG references_ = 1;
    MenuAccessibleSource* source_;
};

}  // namespace tolvane::win32
