#pragma once
// Failures a user can cause come back as values carrying their Turkish message.
#include <QString>
#include <optional>
#include <utility>

namespace kp {

class Status {
public:
    Status() = default;  // success
    static Status error(QString message) { return Status(std::move(message)); }
    // Success with something the user should be told (message() not empty).
    static Status notice(QString message) {
        Status s;
        s.message_ = std::move(message);
        return s;
    }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }

private:
    explicit Status(QString m) : failed_(true), message_(std::move(m)) {}
    bool failed_ = false;
    QString message_;
};

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : status_(std::move(failure)) {}
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    T& operator*() { return *value_; }
    const QString& message() const { return status_.message(); }
    const Status& status() const { return status_; }

private:
    std::optional<T> value_;
    Status status_;
};

}  // namespace kp
