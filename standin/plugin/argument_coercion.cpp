#include "argument_coercion.h"

namespace {

// VariantChangeType dereferences VT_BYREF sources itself; the copy is cleared on every path.
class ConvertedVariant {
  public:
    ConvertedVariant() { VariantInit(&value_); }
    ~ConvertedVariant() { VariantClear(&value_); }
    ConvertedVariant(const ConvertedVariant&) = delete;
    ConvertedVariant& operator=(const ConvertedVariant&) = delete;

    HRESULT From(const VARIANT& source, VARTYPE type) {
        return VariantChangeType(&value_, const_cast<VARIANT*>(&source), 0, type);
    }
    const VARIANT& Value() const { return value_; }

  private:
    VARIANT value_;
};

}  // namespace

HRESULT CoerceToInt32(const VARIANT& argument, int32_t* value) {
    ConvertedVariant converted;
    const HRESULT result = converted.From(argument, VT_I4);
    if (SUCCEEDED(result)) {
        *value = V_I4(&converted.Value());
    }
    return result;
}

HRESULT CoerceToText(const VARIANT& argument, std::wstring* value) {
    ConvertedVariant converted;
    const HRESULT result = converted.From(argument, VT_BSTR);
    if (SUCCEEDED(result)) {
        const BSTR text = V_BSTR(&converted.Value());
        value->assign(text != nullptr ? text : L"", text != nullptr ? SysStringLen(text) : 0);
    }
    return result;
}

HRESULT CoerceToWindowHandle(const VARIANT& argument, HWND* value) {
    ConvertedVariant converted;
    const HRESULT result = converted.From(argument, VT_I8);
    if (SUCCEEDED(result)) {
        const auto low32 = static_cast<int32_t>(static_cast<uint32_t>(V_I8(&converted.Value())));
        *value = reinterpret_cast<HWND>(static_cast<intptr_t>(low32));
    }
    return result;
}
