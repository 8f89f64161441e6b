// SPDX-License-Identifier: MIT
#pragma once
// The speaker.

namespace platform {

enum class Sound { kBeep, kErrorClick };

void Play(Sound sound);

}  // namespace platform
