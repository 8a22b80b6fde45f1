/*
 * Copies one file to another in slices, each slice a task on the main-thread queue. Start posts
 * the first step; step opens both files on its first run, copies up to its quota and posts itself
 * again until the source ends or an error occurs. succeed and fail are the two ways out of the
 * copy, and both set the result before _done, which waiting code polls.
 */
#include "OzaUtils/Data/IO/StreamingAssetLoad.h"

#include "OzaUtils/Data/IO/IOUtility.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace OzaUtils::Data::IO {

std::shared_ptr<StreamingAssetLoad> StreamingAssetLoad::Start(std::string assetName, std::filesystem::path source,
                                                              std::filesystem::path target) {
    // The constructor is private, so make_shared cannot be used. A shared_ptr must own the object
    // before scheduleStep calls shared_from_this.
    std::shared_ptr<StreamingAssetLoad> load(new StreamingAssetLoad());
    load->_assetName = std::move(assetName);
    load->_source = std::move(source);
    load->_target = std::move(target);
    load->scheduleStep();
    return load;
}

std::shared_ptr<StreamingAssetLoad> StreamingAssetLoad::Failed() {
    std::shared_ptr<StreamingAssetLoad> load(new StreamingAssetLoad());
    // Nothing is posted: the load is done at once, with the default unsuccessful result.
    load->_done = true;
    return load;
}

StreamingAssetLoad::~StreamingAssetLoad() { closeFiles(); }

void StreamingAssetLoad::scheduleStep() {
    // A task posted while the queue drains runs in the next frame's drain.
    engine::MainThreadQueue::instance().post([self = shared_from_this()] { self->step(); });
}

void StreamingAssetLoad::step() {
    if (!_in) {
        _in = std::fopen(_source.c_str(), "rb");
        if (!_in) return fail("cannot open " + _source.string() + ": " + std::strerror(errno));
        _out = std::fopen(_target.c_str(), "wb");
        if (!_out) return fail("cannot create " + _target.string() + ": " + std::strerror(errno));
    }
    std::vector<char> chunk(IOUtility::COPY_CHUNK);
    // A 20 MiB file takes three steps of 8, 8 and 4 MiB. An exact 8 MiB file takes two, since only
    // the empty read in the second shows the end.
    for (int i = 0; i < CHUNKS_PER_FRAME; ++i) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), _in);
        if (got > 0 && std::fwrite(chunk.data(), 1, got, _out) != got)
            return fail("cannot write " + _target.string() + ": " + std::strerror(errno));
        // A short read means either the end of the file or an error, and ferror tells which.
        if (got < chunk.size()) {
            if (std::ferror(_in)) return fail("cannot read " + _source.string() + ": " + std::strerror(errno));
            return succeed();
        }
    }
    scheduleStep();
}

void StreamingAssetLoad::succeed() {
    const bool flushed = std::fflush(_out) == 0;
    // Saved because fclose may overwrite errno before the message is built.
    const int flushError = errno;
    const bool closed = std::fclose(_out) == 0;
    // fclose ends the stream even when it fails, so the pointer is cleared to keep closeFiles from
    // closing it again.
    _out = nullptr;
    if (!flushed || !closed)
        return fail("cannot write " + _target.string() + ": " + std::strerror(flushed ? errno : flushError));
    closeFiles();
    engine::Log::info("Extracted " + _assetName + " to " + _target.string());
    _result = {true, _target};
    _done = true;
}

void StreamingAssetLoad::fail(const std::string& reason) {
    // Both files are closed before the cleanup, which deletes the partial copy along with the
    // other temporary files.
    closeFiles();
    engine::Log::warning("Could not extract " + _assetName + ": " + reason);
    IOUtility::CleanTempFiles(true);
    _result = {};
    _done = true;
}

void StreamingAssetLoad::closeFiles() {
    if (_in) std::fclose(_in);
    if (_out) std::fclose(_out);
    // Cleared so that the destructor's later call finds nothing to close.
    _in = _out = nullptr;
}

} // namespace OzaUtils::Data::IO
