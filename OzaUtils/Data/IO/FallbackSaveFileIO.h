#pragma once
// The preference-store layer: the stored text under the key <name>, saved at once.

#include "OzaUtils/Data/IO/Common/AbstractSaveFileIO.h"

#include "engine/platform/PreferenceStore.h"

namespace OzaUtils::Data::IO {

class FallbackSaveFileIO : public Common::AbstractSaveFileIO {
public:
    // `store` null: the application's preference store, looked up at each use (it may be closed
    // and opened again).
    explicit FallbackSaveFileIO(engine::PreferenceStore* store = nullptr,
                                std::unique_ptr<Common::ICrypto> crypto = nullptr);

    std::optional<std::string> ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted,
                                        std::string* error = nullptr) override;
    bool WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string TypeName() const override { return "FallbackSaveFileIO"; }

private:
    engine::PreferenceStore& store() const { return _store ? *_store : engine::PreferenceStore::instance(); }

    engine::PreferenceStore* _store;
};

} // namespace OzaUtils::Data::IO
