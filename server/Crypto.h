#pragma once
// Secrets of the server: random ids and tokens from the operating system, SHA-256 for what is
// stored of a token and for a replay's fingerprint, and a comparison that takes the same time
// wherever two digests differ.

#include <cstddef>
#include <string>
#include <string_view>

namespace loglark_server {

// `bytes` random bytes from the kernel (getrandom), as lower-case hexadecimal. Throws when the
// kernel cannot give them: the server never makes a token from a weaker source.
std::string RandomHex(std::size_t bytes);
// Lower-case hexadecimal SHA-256 of `data`.
std::string Sha256Hex(std::string_view data);
// True when `a` and `b` are equal; the time taken depends only on their lengths.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace loglark_server
