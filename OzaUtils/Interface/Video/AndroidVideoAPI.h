#pragma once
// The video back end on Android.

namespace OzaUtils::Interface::Video {

enum class AndroidVideoAPI { EXO_PLAYER = 0, MEDIA_PLAYER = 1 };

} // namespace OzaUtils::Interface::Video
