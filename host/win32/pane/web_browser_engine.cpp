#include "host/win32/pane/web_browser_engine.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>
#include <ole2.h>
#include <oleauto.h>

#include <utility>

namespace {

template <typename Interface>
void ReleaseAndClear(Interface*& pointer) {
  if (pointer != nullptr) pointer->Release();
  pointer = nullptr;
}

RECT ClientRect(HWND window) {
  RECT area{};
  GetClientRect(window, &area);
  return area;
}

// One object answers the control as its client site, its in-place site and
// frame, and as the sink of its DWebBrowserEvents2. It lives as long as the
// control holds a reference; Close() cuts it off from the pane first.
class Site final : public IOleClientSite,
                                public IOleInPlaceSite,
                                public IOleInPlaceFrame,
                                public IDispatch {
 public:
  Site(HWND host, PaneEngineEvents events) : host_(host), events_(std::move(events)) {}

  bool Open() {
    if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                reinterpret_cast<void**>(&object_)))) {
      return false;
    }
    if (FAILED(object_->SetClientSite(this))) return false;
    OleSetContainedObject(object_, TRUE);
    RECT area = ClientRect(host_);
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, host_, &area))) return false;
    if (FAILED(object_->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser_)))) {
      return false;
    }
    // A page's script errors and security prompts would open boxes of the
    // control's own over the program.
    browser_->put_Silent(VARIANT_TRUE);
    IConnectionPointContainer* points = nullptr;
    if (SUCCEEDED(browser_->QueryInterface(IID_IConnectionPointContainer,
                                           reinterpret_cast<void**>(&points)))) {
      if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &connection_))) {
        if (FAILED(connection_->Advise(static_cast<IDispatch*>(this), &cookie_))) ReleaseAndClear(connection_);
      }
      points->Release();
    }
    // Without the events no page's window could be refused: no control.
    return connection_ != nullptr;
  }

  // Ends the control and lets go of it; the pane is no longer reached.
  void Close() {
    events_ = PaneEngineEvents{};
    if (connection_ != nullptr) connection_->Unadvise(cookie_);
    ReleaseAndClear(connection_);
    if (browser_ != nullptr) browser_->Stop();
    ReleaseAndClear(browser_);
    if (object_ != nullptr) {
      IOleInPlaceObject* inPlace = nullptr;
      if (SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
        inPlace->InPlaceDeactivate();
        inPlace->Release();
      }
      object_->Close(OLECLOSE_NOSAVE);
      object_->SetClientSite(nullptr);
      OleSetContainedObject(object_, FALSE);
    }
    ReleaseAndClear(object_);
    host_ = nullptr;
  }

  void Navigate(const std::wstring& address) {
    if (browser_ == nullptr) return;
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocStringLen(address.data(), static_cast<UINT>(address.size()));
    if (url.bstrVal == nullptr) return;
    VARIANT none;
    VariantInit(&none);
    browser_->Navigate2(&url, &none, &none, &none, &none);
    VariantClear(&url);
  }

  void Resize(int width, int height) {
    if (object_ == nullptr) return;
    IOleInPlaceObject* inPlace = nullptr;
    if (FAILED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) return;
    const RECT area{0, 0, width, height};
    inPlace->SetObjectRects(&area, &area);
    inPlace->Release();
  }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID id, void** result) override {
    if (result == nullptr) return E_POINTER;
    *result = nullptr;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IOleClientSite)) {
      *result = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(id, IID_IOleWindow) || IsEqualIID(id, IID_IOleInPlaceSite)) {
      *result = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(id, IID_IOleInPlaceUIWindow) || IsEqualIID(id, IID_IOleInPlaceFrame)) {
      *result = static_cast<IOleInPlaceFrame*>(this);
    } else if (IsEqualIID(id, IID_IDispatch) || IsEqualIID(id, DIID_DWebBrowserEvents2)) {
      *result = static_cast<IDispatch*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite: nothing to save, no container to name.
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** result) override {
    if (result != nullptr) *result = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** result) override {
    if (result != nullptr) *result = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, for the site and the frame alike: the pane's window.
  STDMETHODIMP GetWindow(HWND* result) override {
    if (result == nullptr) return E_POINTER;
    *result = host_;
    return host_ != nullptr ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite: the control always fills the pane.
  STDMETHODIMP CanInPlaceActivate() override { return host_ != nullptr ? S_OK : S_FALSE; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                RECT* clip, OLEINPLACEFRAMEINFO* info) override {
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr ||
        info == nullptr) {
      return E_POINTER;
    }
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *document = nullptr;
    *position = ClientRect(host_);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = GetAncestor(host_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT position) override {
    IOleInPlaceObject* inPlace = nullptr;
    if (position != nullptr && object_ != nullptr &&
        SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
      inPlace->SetObjectRects(position, position);
      inPlace->Release();
    }
    return S_OK;
  }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no toolbars, menus or
  // accelerators of ours to share with the control.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

  // IDispatch: only the control's events call it, by their numbers.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** result) override {
    if (result != nullptr) *result = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    if (parameters == nullptr) return S_OK;
    // Arguments come last first. NewWindow3(ppDisp, Cancel, dwFlags,
    // bstrUrlContext, bstrUrl); NewWindow2(ppDisp, Cancel), the older
    // control's, tells no address.
    if (event == DISPID_NEWWINDOW3 || event == DISPID_NEWWINDOW2) {
      const UINT cancel = event == DISPID_NEWWINDOW3 ? 3 : 0;
      if (parameters->cArgs <= cancel || parameters->rgvarg[cancel].vt != (VT_BYREF | VT_BOOL)) return S_OK;
      // Refused here: the control opens no window of its own. NewWindow2
      // names no address; a control that fires both for one window fires
      // them within one message, which the pane answers once.
      *parameters->rgvarg[cancel].pboolVal = VARIANT_TRUE;
      std::optional<std::wstring> address;
      if (event == DISPID_NEWWINDOW3) {
        const VARIANT& url = parameters->rgvarg[0];
        address.emplace();
        if (url.vt == VT_BSTR && url.bstrVal != nullptr) address->assign(url.bstrVal, SysStringLen(url.bstrVal));
        if (*address == L"about:blank") address->clear();
      }
      if (events_.windowAsked) events_.windowAsked(std::move(address));
    }
    return S_OK;
  }

 private:
  ~Site() = default;

  ULONG references_ = 1;
  HWND host_;
  PaneEngineEvents events_;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
  IConnectionPoint* connection_ = nullptr;
  DWORD cookie_ = 0;
};

// The engine holds one reference of the site; the control holds others
// until it lets go.
class WebBrowserEngine final : public PaneEngine {
 public:
  explicit WebBrowserEngine(Site* site) : site_(site) {}
  ~WebBrowserEngine() override {
    site_->Close();
    site_->Release();
  }
  void Navigate(const std::wstring& address) override { site_->Navigate(address); }
  void Resize(int width, int height) override { site_->Resize(width, height); }
  void Close() override { site_->Close(); }

 private:
  Site* site_;
};

}  // namespace

std::unique_ptr<PaneEngine> StartWebBrowserEngine(HWND pane, PaneEngineEvents events) {
  auto* site = new Site(pane, std::move(events));
  if (!site->Open()) {
    site->Close();
    site->Release();
    return nullptr;
  }
  return std::make_unique<WebBrowserEngine>(site);
}
