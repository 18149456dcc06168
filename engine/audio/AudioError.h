#pragma once
// Bad audio data: a clip that cannot be made or a sound file that cannot be read, naming the
// file (or the clip) and what is wrong with it.

#include <stdexcept>

namespace engine {

class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
