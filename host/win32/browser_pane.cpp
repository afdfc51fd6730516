#include "host/win32/browser_pane.h"

#include <exdisp.h>
#include <exdispid.h>
#include <ocidl.h>
#include <ole2.h>
#include <oleauto.h>

#include <utility>

namespace {

// Posted to the pane's window when a page has asked for a window.
constexpr UINT kWindowAskedMessage = WM_APP + 1;
// The pane's window names its site by this property while the control lives.
constexpr const wchar_t* kSiteProperty = L"VarneloBrowserPaneSite";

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

}  // namespace

// One object answers the control as its client site, its in-place site and
// frame, and as the sink of its DWebBrowserEvents2. It lives as long as the
// control holds a reference; Close() cuts it off from the pane first.
class BrowserPane::Site final : public IOleClientSite,
                                public IOleInPlaceSite,
                                public IOleInPlaceFrame,
                                public IDispatch {
 public:
  static Site* Of(HWND host) { return static_cast<Site*>(GetPropW(host, kSiteProperty)); }

  Site(HWND host, WindowAsked windowAsked) : host_(host), windowAsked_(std::move(windowAsked)) {}

  bool Open() {
    // Found by the pane's window, which tells the control its size and its
    // end and answers a page's window from the message loop.
    if (!SetPropW(host_, kSiteProperty, this)) return false;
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
      if (SUCCEEDED(points->FindConnectionPoint(DIID_DWebBrowserEvents2, &events_))) {
        if (FAILED(events_->Advise(static_cast<IDispatch*>(this), &cookie_))) ReleaseAndClear(events_);
      }
      points->Release();
    }
    // Without the events no page's window could be refused: no control.
    return events_ != nullptr;
  }

  // Ends the control and lets go of it; the pane is no longer reached.
  void Close() {
    windowAsked_ = nullptr;
    if (host_ != nullptr) RemovePropW(host_, kSiteProperty);
    if (events_ != nullptr) events_->Unadvise(cookie_);
    ReleaseAndClear(events_);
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

  // The window a page asked for, once the control's event is over.
  void RunAsked() {
    const Asked asked = std::exchange(asked_, Asked{});
    // Last, and from a copy: the handler may close the window, and end this
    // site with it.
    if (const WindowAsked run = windowAsked_) run(asked.address);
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
      // Refused here: the control opens no window of its own.
      *parameters->rgvarg[cancel].pboolVal = VARIANT_TRUE;
      // A control that fires both for one window fires them within one
      // message: answered once, after it, with NewWindow3's address (which
      // NewWindow2, whichever comes first, does not clear).
      if (event == DISPID_NEWWINDOW3) {
        const VARIANT& url = parameters->rgvarg[0];
        asked_.address.clear();
        if (url.vt == VT_BSTR && url.bstrVal != nullptr) {
          asked_.address.assign(url.bstrVal, SysStringLen(url.bstrVal));
        }
        if (asked_.address == L"about:blank") asked_.address.clear();
      }
      if (!asked_.posted && host_ != nullptr) {
        asked_.posted = PostMessageW(host_, kWindowAskedMessage, 0, 0) != FALSE;
      }
    }
    return S_OK;
  }

 private:
  ~Site() = default;

  // A window a page asked for, waiting for the message loop.
  struct Asked {
    std::wstring address;
    bool posted = false;
  };

  ULONG references_ = 1;
  HWND host_;
  WindowAsked windowAsked_;
  IOleObject* object_ = nullptr;
  IWebBrowser2* browser_ = nullptr;
  IConnectionPoint* events_ = nullptr;
  DWORD cookie_ = 0;
  Asked asked_;
};

std::unique_ptr<BrowserPane> BrowserPane::Create(HWND host, WindowAsked windowAsked) {
  auto* site = new Site(host, std::move(windowAsked));
  if (!site->Open()) {
    site->Close();
    site->Release();
    return nullptr;
  }
  std::unique_ptr<BrowserPane> pane(new BrowserPane);
  pane->site_ = site;
  return pane;
}

BrowserPane::~BrowserPane() {
  site_->Close();
  site_->Release();
}

void BrowserPane::Navigate(const std::wstring& address) { site_->Navigate(address); }

bool BrowserPane::HandleMessage(HWND host, UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  Site* site = Site::Of(host);
  if (site == nullptr) return false;
  switch (message) {
    case WM_SIZE:
      site->Resize(LOWORD(lParam), HIWORD(lParam));
      return false;
    case kWindowAskedMessage:
      site->RunAsked();
      result = 0;
      return true;
    case WM_DESTROY:
      // While the control's own windows, children of this one, still stand.
      site->Close();
      return false;
    default:
      return false;
  }
}
