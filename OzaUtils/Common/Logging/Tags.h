#pragma once
// The tags of one log entry. Converts implicitly from one tag or a braced list, so
// every logging call takes `"SAVE_FILE"`, `{"SAVE_FILE", "CRITICAL"}` or nothing.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace OzaUtils::Common::Logging {

class Tags {
public:
    Tags() = default;
    Tags(const char* tag) : _tags{std::string(tag)} {}
    Tags(std::string tag) : _tags{std::move(tag)} {}
    Tags(std::string_view tag) : _tags{std::string(tag)} {}
    Tags(std::initializer_list<std::string_view> tags);
    Tags(std::vector<std::string> tags) : _tags(std::move(tags)) {}

    bool empty() const { return _tags.empty(); }
    std::size_t size() const { return _tags.size(); }
    const std::string& operator[](std::size_t i) const { return _tags[i]; }
    auto begin() const { return _tags.begin(); }
    auto end() const { return _tags.end(); }
    bool contains(std::string_view tag) const;
    void insertFront(std::string tag) { _tags.insert(_tags.begin(), std::move(tag)); }

    friend bool operator==(const Tags&, const Tags&) = default;

private:
    std::vector<std::string> _tags;
};

} // namespace OzaUtils::Common::Logging
