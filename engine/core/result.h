// The one result type for recoverable errors: a value, or an error whose message names the
// file (and, for tables, the table, row and field) and what is wrong with it.
//
// Rules callers rely on:
// - A function that can fail on outside data returns `Result<T>` (or `Result<>` when it has no
//   value). It never logs the failure itself: whoever handles the error logs it, once.
// - `Result` is [[nodiscard]]: dropping one on the floor is a compile warning (an error with -Werror).
// - Reading `value()` of a failed result, or `error()` of a good one, is a programming fault and
//   aborts; test with `ok()` (or `if (result)`) first.
// - `Fail("…")` makes the error side; it converts to any `Result<T>`.
//
// Depends on: the standard library only.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

namespace vt {

// What went wrong, as one line a player or a designer can act on:
// "Config.data: table ItemCfg, row 12, field price: negative number".
struct Error {
  std::string message;
};

inline Error Fail(std::string message) { return Error{std::move(message)}; }

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() & { return Checked<0>(); }
  const T& value() const& { return Checked<0>(); }
  T&& value() && { return std::move(Checked<0>()); }
  T* operator->() { return &Checked<0>(); }
  const T* operator->() const { return &Checked<0>(); }
  T& operator*() & { return Checked<0>(); }
  const T& operator*() const& { return Checked<0>(); }

  T value_or(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }

  const std::string& error() const { return Checked<1>().message; }
  // Hands the error on to a caller with another value type: `return r.error_only();`.
  Error error_only() const { return Checked<1>(); }

 private:
  template <std::size_t I>
  auto& Checked() {
    if (state_.index() != I) std::abort();
    return std::get<I>(state_);
  }
  template <std::size_t I>
  const auto& Checked() const {
    if (state_.index() != I) std::abort();
    return std::get<I>(state_);
  }

  std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT: implicit on purpose

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }

  const std::string& error() const {
    if (!failed_) std::abort();
    return error_.message;
  }
  Error error_only() const {
    if (!failed_) std::abort();
    return error_;
  }

 private:
  Error error_;
  bool failed_ = false;
};

inline Result<> Ok() { return {}; }

}  // namespace vt
