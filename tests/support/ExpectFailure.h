// The failure a call must raise: the caller checks what it carries. A call that
// raises nothing fails the test (and gives nothing), one that raises another
// type fails it through GoogleTest's own catch.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

template <typename E, typename F>
std::optional<E> failureOf(F&& call, const std::string& what = "the call") {
    try {
        call();
    } catch (const E& e) {
        return e;
    }
    ADD_FAILURE() << what << " raised nothing";
    return std::nullopt;
}
