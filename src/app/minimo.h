#pragma once

namespace scenario {

// The smaller of two numbers; x when they are equal.
template <typename T>
constexpr T minimo(const T& x, const T& y) {
    return x > y ? y : x;
}

}  // namespace scenario
