// What a step of qfsetup gives back: its value, or a refusal that says why
// in the parent's words ("what: why"), for the caller to report or show.
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace qfsetup {

struct Refusal {
    std::string why;
};
inline Refusal refuse(std::string why) { return Refusal{std::move(why)}; }

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Refusal refusal) : why_(std::move(refusal.why)) {}
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T value_or(T otherwise) const { return value_ ? *value_ : otherwise; }
    // Empty when ok.
    const std::string& why() const { return why_; }

  private:
    std::optional<T> value_;
    std::string why_;
};

// A step that gives nothing but done or a refusal.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Refusal refusal) : ok_(false), why_(std::move(refusal.why)) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& why() const { return why_; }

  private:
    bool ok_ = true;
    std::string why_;
};
using Done = Result<void>;

}  // namespace qfsetup
