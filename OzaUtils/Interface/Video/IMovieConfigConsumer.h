#pragma once
// A video player already on screen that can take the next pending MovieConfig without a
// scene change (the chapter's next movie plays in the same "VideoPlayer" scene).

namespace OzaUtils::Interface::Video {

class IMovieConfigConsumer {
public:
    virtual ~IMovieConfigConsumer() = default;
    virtual void GetConfig() = 0;
};

} // namespace OzaUtils::Interface::Video
