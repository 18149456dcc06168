#pragma once
// PResult: the result handed to the completion callbacks of ads, sign-in and the shop-opening
// service. On failure `message` is a language text ready for the message box.
//
//   PResult r;
//   r.SetFail(Msg::ADS_NOT_READY());
//   PResult::Toss(onFinish, r);          // nothing when onFinish is empty
//
// Each setter changes only the fields it names and returns the record, for chaining.

#include <any>
#include <functional>
#include <string>

namespace loglark {

class PResult {
public:
    bool isSuccess = false;
    int code = 0;
    std::string message;
    std::any extraData;

    PResult& SetSuccess();
    PResult& SetSuccess(std::any _extraData);
    PResult& SetSuccess(int _code, std::any _extraData);
    PResult& SetSuccess(const std::string& _message);
    PResult& SetSuccess(const char* _message) { return SetSuccess(std::string(_message ? _message : "")); }
    PResult& SetFail(const std::string& _message);
    PResult& SetFail(const char* _message) { return SetFail(std::string(_message ? _message : "")); }
    PResult& SetFail(int _code, const std::string& _message);
    PResult& SetFail(int _code, const char* _message) { return SetFail(_code, std::string(_message ? _message : "")); }
    PResult& SetFail(int _code, std::any _extraData);

    using Callback = std::function<void(const PResult&)>;
    // Calls `on` with `r` when `on` is set.
    static void Toss(const Callback& on, const PResult& r);
};

}  // namespace loglark
