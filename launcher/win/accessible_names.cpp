#include "accessible_names.h"

#include <commctrl.h>
#include <oleacc.h>

#include "app.h"
#include "system_library.h"

namespace larkspan::win {
namespace {

// The system's object for the control, with the names asked of it answered first.
class NamedAccessible final : public IAccessible {
 public:
  NamedAccessible(HWND control, IAccessible* system, std::function<std::wstring(long)> name)
      : control_(control), system_(system), name_(std::move(name)) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // The children's enumeration and the window behind the object are the system's.
    return system_->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: clients of this interface call its methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return system_->GetTypeInfoCount(n); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override {
    return system_->GetTypeInfo(i, l, t);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override {
    return system_->GetIDsOfNames(r, n, c, l, d);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v,
                                   EXCEPINFO* e, UINT* a) override {
    return system_->Invoke(d, r, l, f, p, v, e, a);
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    // A client may hold the object after the control and what names it are gone.
    if (child.vt == VT_I4 && IsWindow(control_)) {
      std::wstring text;
      Guarded([&] { text = name_(child.lVal); });
      if (!text.empty()) {
        // Loaded with the accessibility library, not at start.
        using AllocString = BSTR(WINAPI*)(const OLECHAR*, UINT);
        static const auto alloc = SystemFunction<AllocString>(L"oleaut32.dll", "SysAllocStringLen");
        *name = alloc ? alloc(text.data(), static_cast<UINT>(text.size())) : nullptr;
        return *name ? S_OK : E_OUTOFMEMORY;
      }
    }
    return system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return system_->get_accParent(p); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return system_->get_accChildCount(n); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override { return system_->get_accChild(c, d); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override { return system_->get_accValue(c, v); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* d) override {
    return system_->get_accDescription(c, d);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override { return system_->get_accRole(c, r); }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override { return system_->get_accState(c, s); }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override { return system_->get_accHelp(c, h); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
    return system_->get_accHelpTopic(f, c, t);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override {
    return system_->get_accKeyboardShortcut(c, k);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* c) override { return system_->get_accFocus(c); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* c) override { return system_->get_accSelection(c); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
    return system_->get_accDefaultAction(c, a);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return system_->accSelect(f, c); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
    return system_->accLocation(x, y, w, h, c);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override {
    return system_->accNavigate(d, s, e);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* c) override { return system_->accHitTest(x, y, c); }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return system_->accDoDefaultAction(c); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override { return system_->put_accName(c, n); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override { return system_->put_accValue(c, v); }

 private:
  ~NamedAccessible() { system_->Release(); }
  LONG refs_ = 1;
  HWND control_;
  IAccessible* system_;
  std::function<std::wstring(long)> name_;
};

}  // namespace

AccessibleNames::~AccessibleNames() {
  if (control_ && IsWindow(control_)) RemoveWindowSubclass(control_, SubclassProc, 0);
}

void AccessibleNames::Attach(HWND control, std::function<std::wstring(long child)> name) {
  control_ = control;
  name_ = std::move(name);
  SetWindowSubclass(control, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK AccessibleNames::SubclassProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                                DWORD_PTR data) {
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(wnd, SubclassProc, 0);
    reinterpret_cast<AccessibleNames*>(data)->control_ = nullptr;
  } else if (msg == WM_GETOBJECT && static_cast<DWORD>(lp) == static_cast<DWORD>(OBJID_CLIENT)) {
    using CreateStd = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using FromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    static const auto createStd = SystemFunction<CreateStd>(L"oleacc.dll", "CreateStdAccessibleObject");
    static const auto fromObject = SystemFunction<FromObject>(L"oleacc.dll", "LresultFromObject");
    IAccessible* system = nullptr;
    if (createStd && fromObject &&
        SUCCEEDED(createStd(wnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))) &&
        system) {
      auto* self = reinterpret_cast<AccessibleNames*>(data);
      auto* named = new NamedAccessible(wnd, system, self->name_);
      // The result holds its own reference to the object.
      const LRESULT result = fromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(named));
      named->Release();
      return result;
    }
  }
  return DefSubclassProc(wnd, msg, wp, lp);
}

}  // namespace larkspan::win
