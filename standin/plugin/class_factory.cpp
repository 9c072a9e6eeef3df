// The one class factory of the plug-in. It lives as long as the DLL, so its references only
// count towards keeping the DLL loaded.
#include <new>

#include "automation_object.h"
#include "module_lifetime.h"
#include "plugin_identity.h"

namespace {

class ClassFactory final : public IClassFactory {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override {
        AddModuleReference();
        return 2;
    }

    ULONG STDMETHODCALLTYPE Release() override {
        ReleaseModuleReference();
        return 1;
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        AutomationObject* created = new (std::nothrow) AutomationObject();
        if (created == nullptr) {
            return E_OUTOFMEMORY;
        }
        // The object starts with one reference; the query adds the caller's, and the release
        // frees the object when the caller asked for an interface it does not have.
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release();
        return result;
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) {
            AddModuleReference();
        } else {
            ReleaseModuleReference();
        }
        return S_OK;
    }
};

ClassFactory gClassFactory;

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (!IsEqualCLSID(clsid, kStandinPluginClsid)) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return gClassFactory.QueryInterface(iid, object);
}
