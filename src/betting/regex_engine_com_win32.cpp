// "VBScript.RegExp" through COM late binding (IDispatch). Texts cross the boundary with
// code page 936 named explicitly, so the engine sees the same characters on a Windows
// of any language.
#include <objbase.h>
#include <oleauto.h>
#include <windows.h>
#include <wrl/client.h>

#include <string>

#include "base/code_page_win32.h"
#include "betting/regex_object.h"

namespace bk {
namespace {

using Microsoft::WRL::ComPtr;

// Owns one VARIANT. It starts empty, and VariantClear in the destructor frees a held BSTR or
// releases a held interface. Copies are deleted so nothing is cleared twice.
class Variant {
  public:
    Variant() { VariantInit(&v_); }
    explicit Variant(bool value) : Variant() {
        v_.vt = VT_BOOL;
        v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    explicit Variant(long value) : Variant() {
        v_.vt = VT_I4;
        v_.lVal = value;
    }
    explicit Variant(const std::wstring& text) : Variant() {
        v_.vt = VT_BSTR;
        // SysAllocStringLen copies exactly size units, so embedded NULs survive. The BSTR belongs
        // to v_ and is freed by the destructor.
        v_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    ~Variant() { VariantClear(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    VARIANT* get() { return &v_; }
    const VARIANT& ref() const { return v_; }

    // Takes the object out of a VT_DISPATCH result; null for anything else.
    ComPtr<IDispatch> detachDispatch() {
        ComPtr<IDispatch> d;
        if (v_.vt != VT_DISPATCH || !v_.pdispVal) return d;
        d.Attach(v_.pdispVal);  // the variant's reference becomes ours
        // Marking the variant empty stops the destructor's VariantClear from releasing the
        // reference that Attach took over without an AddRef.
        v_.vt = VT_EMPTY;
        v_.pdispVal = nullptr;
        return d;
    }
    bool toLong(long& out) {
        VARIANT converted;
        VariantInit(&converted);
        // The conversion goes into a separate VARIANT and leaves v_ unchanged. On failure
        // converted is still empty, so there is nothing to clear.
        if (FAILED(VariantChangeType(&converted, &v_, 0, VT_I4))) return false;
        out = converted.lVal;
        VariantClear(&converted);
        return true;
    }
    bool toText(Text& out) {
        VARIANT converted;
        VariantInit(&converted);
        if (FAILED(VariantChangeType(&converted, &v_, 0, VT_BSTR))) return false;
        // Uses the BSTR's stored length rather than its terminator, then turns the units back into
        // code page 936 bytes before the converted copy is cleared.
        out = wideToGbk(converted.bstrVal, static_cast<int>(SysStringLen(converted.bstrVal)));
        VariantClear(&converted);
        return true;
    }

  private:
    VARIANT v_;
};

// Arguments in their natural order; IDispatch wants them reversed.
HRESULT invoke(IDispatch* object, const wchar_t* name, WORD kind, Variant* args[], UINT count,
               Variant* result) {
    if (!object) return E_POINTER;
    DISPID id = 0;
    LPOLESTR member = const_cast<LPOLESTR>(name);
    HRESULT hr = object->GetIDsOfNames(IID_NULL, &member, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    // At most four arguments fit. The copies are shallow: reversed shares BSTRs and interfaces
    // with the caller's Variants, which outlive Invoke and clear them, so reversed is never
    // cleared itself. For Replace(subject, replacement), reversed[0] is the replacement and
    // reversed[1] the subject.
    VARIANT reversed[4];
    if (count > 4) return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i) reversed[i] = *args[count - 1 - i]->get();  // shallow
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {};
    params.rgvarg = count ? reversed : nullptr;
    params.cArgs = count;
    // IDispatch requires the value of a property put to be named DISPID_PROPERTYPUT.
    if (kind == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &params,
                          result ? result->get() : nullptr, nullptr, nullptr);
}

HRESULT put(IDispatch* object, const wchar_t* name, Variant&& value) {
    Variant* args[] = {&value};
    return invoke(object, name, DISPATCH_PROPERTYPUT, args, 1, nullptr);
}

HRESULT get(IDispatch* object, const wchar_t* name, Variant& result) {
    return invoke(object, name, DISPATCH_PROPERTYGET, nullptr, 0, &result);
}

HRESULT call(IDispatch* object, const wchar_t* name, Variant* args[], UINT count, Variant& result) {
    // Both flags are passed so a member such as Item works whether the object exposes it as a
    // method or as a parameterised property.
    return invoke(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, count, &result);
}

class ComRegexEngine : public RegexEngine {
  public:
    explicit ComRegexEngine(const char* progId) : progId_(progId ? progId : "") {
        // S_FALSE (already initialised on this thread) must be balanced as well; a thread
        // in another apartment mode keeps it and we leave it alone.
        comInitialised_ = SUCCEEDED(CoInitialize(nullptr));
    }
    ~ComRegexEngine() override {
        // The objects go before the apartment that made them.
        matches_.Reset();
        engine_.Reset();
        if (comInitialised_) CoUninitialize();
    }
    ComRegexEngine(const ComRegexEngine&) = delete;
    ComRegexEngine& operator=(const ComRegexEngine&) = delete;

    // Always reports kComRegexProgId, whatever prog ID was given.
    const char* name() const override { return kComRegexProgId; }

    RegexStatus execute(const Text& pattern, const Text& subject,
                        const RegexOptions& options) override {
        // A fresh engine each time, so no pattern or option carries over.
        matches_.Reset();
        engine_.Reset();
        wideSubject_.clear();
        // Each byte becomes one wide unit, which yields the right ID only for ASCII prog IDs.
        std::wstring progId(progId_.begin(), progId_.end());
        CLSID clsid;
        // A failed lookup or creation reports unavailable, kept apart from rejected, which means
        // the engine ran but refused the pattern or call.
        if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid))) return RegexStatus::unavailable;
        if (FAILED(
                CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&engine_))) ||
            !engine_) {
            engine_.Reset();
            return RegexStatus::unavailable;
        }
        IDispatch* engine = engine_.Get();
        // These puts ignore their HRESULTs: a property the engine lacks keeps its default, and
        // only Execute decides success.
        put(engine, L"IgnoreCase", Variant(!options.caseSensitive));
        put(engine, L"Multiline", Variant(options.multiline));
        put(engine, L"Singleline", Variant(true));  // not every version knows it
        put(engine, L"Global", Variant(options.global));
        put(engine, L"Pattern", Variant(gbkToWide(pattern)));

        // Kept because replace runs against this same subject and matchText converts FirstIndex
        // back to bytes from it.
        wideSubject_ = gbkToWide(subject);
        Variant subjectArg(wideSubject_);
        Variant* args[] = {&subjectArg};
        Variant result;
        if (FAILED(call(engine, L"Execute", args, 1, result))) return RegexStatus::rejected;
        // The matches object now holds the only reference. A result that is not an object counts
        // as rejected.
        matches_ = result.detachDispatch();
        return matches_ ? RegexStatus::ok : RegexStatus::rejected;
    }

    Text replace(const Text& replacement) override {
        // Works only after a successful execute. Otherwise it returns empty text.
        if (!engine_ || !matches_) return Text();
        Variant subjectArg(wideSubject_);
        Variant replacementArg(gbkToWide(replacement));
        Variant* args[] = {&subjectArg, &replacementArg};
        Variant result;
        Text out;
        // Replace runs on the engine, so it uses the pattern and Global setting of the last
        // execute, not the stored matches.
        if (FAILED(call(engine_.Get(), L"Replace", args, 2, result)) || !result.toText(out)) {
            return Text();
        }
        return out;
    }

    int matchCount() const override {
        if (!matches_) return 0;
        Variant count;
        long n = 0;
        if (FAILED(get(matches_.Get(), L"Count", count)) || !count.toLong(n)) return 0;
        return static_cast<int>(n);
    }

    Text getPattern() const override {
        if (!engine_) return Text();
        Variant pattern;
        Text out;
        if (FAILED(get(engine_.Get(), L"Pattern", pattern)) || !pattern.toText(out)) return Text();
        return out;
    }

    Text matchText(int n, int* bytePosition) const override {
        if (bytePosition) *bytePosition = -1;
        // n is 1-based here while Item is 0-based, hence n-1. Any n outside 1..Count gives empty
        // text with bytePosition left at -1.
        if (!matches_ || n < 1 || n > matchCount()) return Text();
        Variant index(static_cast<long>(n - 1));
        Variant* args[] = {&index};
        Variant item;
        if (FAILED(call(matches_.Get(), L"Item", args, 1, item))) return Text();
        const ComPtr<IDispatch> match = item.detachDispatch();
        if (!match) return Text();
        Variant value, first;
        Text text;
        long firstIndex = -1;
        const bool ok = SUCCEEDED(get(match.Get(), L"Value", value)) && value.toText(text) &&
                        SUCCEEDED(get(match.Get(), L"FirstIndex", first)) &&
                        first.toLong(firstIndex);
        // Example of the position: subject "a中b" widens to three units, and a match of "b" has
        // FirstIndex 2. The two units before it, "a中", are three GBK bytes, so bytePosition
        // becomes 3, the count of bytes before the match.
        if (!ok) return Text();
        // FirstIndex counts UTF-16 units; the bytes before it are those units in GBK.
        if (bytePosition && firstIndex >= 0 &&
            static_cast<std::size_t>(firstIndex) <= wideSubject_.size()) {
            *bytePosition = static_cast<int>(
                wideToGbk(wideSubject_.data(), static_cast<int>(firstIndex)).size());
        }
        return text;
    }

  private:
    std::string progId_;
    bool comInitialised_ = false;
    // engine_ and matches_ come from the last execute. Both are reset at the start of every
    // execute and in the destructor before CoUninitialize.
    ComPtr<IDispatch> engine_;
    ComPtr<IDispatch> matches_;
    // The widened subject of the last execute, shared by replace and matchText.
    std::wstring wideSubject_;
};

}  // namespace

// COM is initialised in the constructor and uninitialised in the destructor, and COM requires
// those two calls to run on the same thread.
std::unique_ptr<RegexEngine> makeComRegexEngine(const char* progId) {
    return std::make_unique<ComRegexEngine>(progId);
}

}  // namespace bk
