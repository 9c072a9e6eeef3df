#include <windows.h>

#include <objbase.h>
#include <oleauto.h>
#include <unknwn.h>

#include <string>
#include <vector>

#include "platform/gui_runtime.h"

namespace gui {

namespace {

// Texts reach the seam in the ANSI code page; COM takes them as wide texts.
std::wstring WideFromAnsi(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

IDispatch* AsDispatch(ObjectRef object) {
    return reinterpret_cast<IDispatch*>(object);
}

// Owns the packed arguments, so that every text is freed whichever way the call ends.
class PackedArguments {
  public:
    // IDispatch::Invoke takes the arguments last first.
    explicit PackedArguments(const std::vector<MethodArgument>& arguments)
        : variants_(arguments.size()) {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            VARIANT& variant = variants_[arguments.size() - 1 - i];
            VariantInit(&variant);
            if (arguments[i].kind == MethodArgument::Kind::Integer) {
                variant.vt = VT_I4;
                variant.lVal = arguments[i].integer;
            } else {
                const std::wstring wide = WideFromAnsi(arguments[i].text);
                variant.vt = VT_BSTR;
                variant.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            }
        }
    }
    ~PackedArguments() {
        for (VARIANT& variant : variants_)
            VariantClear(&variant);
    }
    PackedArguments(const PackedArguments&) = delete;
    PackedArguments& operator=(const PackedArguments&) = delete;

    DISPPARAMS Parameters() {
        DISPPARAMS parameters = {};
        parameters.rgvarg = variants_.empty() ? nullptr : variants_.data();
        parameters.cArgs = static_cast<UINT>(variants_.size());
        return parameters;
    }

  private:
    std::vector<VARIANT> variants_;
};

}  // namespace

bool CreateObject(const std::string& progId, ObjectRef* object) {
    *object = 0;
    const std::wstring wideProgId = WideFromAnsi(progId);
    CLSID classId;
    if (FAILED(CLSIDFromProgID(wideProgId.c_str(), &classId)))
        return false;
    void* dispatch = nullptr;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_ALL, IID_IDispatch, &dispatch)) ||
        dispatch == nullptr)
        return false;
    *object = reinterpret_cast<ObjectRef>(dispatch);
    return true;
}

ObjectRef CopyObject(ObjectRef object) {
    if (object != 0)
        AsDispatch(object)->AddRef();
    return object;
}

void ReleaseObject(ObjectRef& object) {
    if (object == 0)
        return;
    reinterpret_cast<IUnknown*>(object)->Release();
    object = 0;
}

double CallMethod(ObjectRef object, const std::string& method,
                  const std::vector<MethodArgument>& arguments) {
    if (object == 0)
        return 0;
    IDispatch* dispatch = AsDispatch(object);
    std::wstring name = WideFromAnsi(method);
    LPOLESTR names[] = {&name[0]};
    DISPID id = 0;
    if (name.empty() ||
        FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return 0;

    PackedArguments packed(arguments);
    DISPPARAMS parameters = packed.Parameters();
    VARIANT result;
    VariantInit(&result);
    double number = 0;
    if (SUCCEEDED(dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                                   &result, nullptr, nullptr)) &&
        SUCCEEDED(VariantChangeType(&result, &result, 0, VT_R8)))
        number = result.dblVal;
    VariantClear(&result);
    return number;
}

}  // namespace gui
