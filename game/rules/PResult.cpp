/*
 * Fills a result record in place and hands it to a callback. A reused record keeps whatever a
 * setter does not assign, so an earlier code or extraData can still be in it.
 */
#include "game/rules/PResult.h"

#include <utility>

namespace loglark {

namespace {
const char* const kSuccess = "success";
}

PResult& PResult::SetSuccess() {
    isSuccess = true;
    message = kSuccess;
    return *this;
}

PResult& PResult::SetSuccess(std::any _extraData) {
    isSuccess = true;
    message = kSuccess;
    extraData = std::move(_extraData);
    return *this;
}

PResult& PResult::SetSuccess(int _code, std::any _extraData) {
    isSuccess = true;
    code = _code;
    message = kSuccess;
    extraData = std::move(_extraData);
    return *this;
}

PResult& PResult::SetSuccess(const std::string& _message) {
    isSuccess = true;
    message = _message;
    return *this;
}

// Puts code back to 0, so a number left by an earlier setter is not read as this failure's.
PResult& PResult::SetFail(const std::string& _message) {
    isSuccess = false;
    code = 0;
    message = _message;
    return *this;
}

PResult& PResult::SetFail(int _code, const std::string& _message) {
    isSuccess = false;
    code = _code;
    message = _message;
    return *this;
}

// message keeps its earlier text, empty on a fresh record; the detail travels in extraData.
PResult& PResult::SetFail(int _code, std::any _extraData) {
    isSuccess = false;
    code = _code;
    extraData = std::move(_extraData);
    return *this;
}

void PResult::Toss(const Callback& on, const PResult& r) {
    if (on) on(r);
}

}  // namespace loglark
