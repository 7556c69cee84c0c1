// Lambdas overloaded into one visitor, for std::visit over a command.
#pragma once

namespace navsim {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace navsim
