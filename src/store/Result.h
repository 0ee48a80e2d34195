#pragma once
// What an operation that can fail for reasons outside the program (a file,
// the disk, a setting that will not write) returns: its value, or the reason
// in words for the user. Returned, never thrown, so it can cross a
// signal/slot connection and no caller can miss it without saying so.

#include <QString>

#include <tl/expected.hpp>

struct TError {
    QString Message; // a whole sentence, ready to show
};

template <class T = void>
using TResult = tl::expected<T, TError>;

inline tl::unexpected<TError> Failure(QString message)
{
    return tl::unexpected<TError>(TError{std::move(message)});
}
