#pragma once
// A copy of a file out of the read-only data folder into a temporary file, made a few
// chunks per frame on the main thread so a large video never stalls a frame. A routine
// can wait for it: `co_await load;` (it has isDone()).

#include "OzaUtils/Data/IO/StreamingAssetsLoadResult.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace OzaUtils::Data::IO {

class StreamingAssetLoad : public std::enable_shared_from_this<StreamingAssetLoad> {
public:
    // Chunks copied per frame: 8 MiB, a few milliseconds of disk time.
    static constexpr int CHUNKS_PER_FRAME = 8;

    // Starts copying `source` to `target` on the next frame. Use IOUtility::GetRawFileFromStreamingAsset.
    static std::shared_ptr<StreamingAssetLoad> Start(std::string assetName, std::filesystem::path source,
                                                     std::filesystem::path target);
    ~StreamingAssetLoad();
    StreamingAssetLoad(const StreamingAssetLoad&) = delete;
    StreamingAssetLoad& operator=(const StreamingAssetLoad&) = delete;

    bool isDone() const { return _done; }
    // Meaningful once done.
    const StreamingAssetsLoadResult& result() const { return _result; }

    // A load that ended before it began (no temporary file could be had).
    static std::shared_ptr<StreamingAssetLoad> Failed();

private:
    StreamingAssetLoad() = default;
    void scheduleStep();
    void step();
    void succeed();
    void fail(const std::string& reason);
    void closeFiles();

    std::string _assetName;
    std::filesystem::path _source;
    std::filesystem::path _target;
    std::FILE* _in = nullptr;
    std::FILE* _out = nullptr;
    bool _done = false;
    StreamingAssetsLoadResult _result;
};

} // namespace OzaUtils::Data::IO
