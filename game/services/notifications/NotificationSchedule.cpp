/*
 * Reads and writes the reminder list as JSON and looks entries up by id. Load is all or nothing:
 * Field throws on the first missing or mistyped value, and the catch turns that into an error text
 * and an empty schedule. Save builds the same layout in a temporary file and renames it over the
 * old one. The members are public and unguarded, so callers load, change and save as one sequence.
 */
#include "game/services/notifications/NotificationSchedule.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/time/WallClock.h"

namespace kestrel {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string UtcText(int64_t seconds) {
    return engine::WallClock::Format(engine::DateTime::FromSecondsSinceEpoch(seconds), "yyyy-MM-ddTHH:mm:ssZ");
}

// Throws with the missing or wrong field named.
const Json& Field(const Json& object, const char* key, Json::value_t type) {
    // On a value that is not an object, find returns end(), so a stray number in the list is
    // reported as a missing field.
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(std::string("no \"") + key + "\"");
    // The parser stores a non-negative integer as number_unsigned, not number_integer. A fireAt of
    // 86400 would fail the plain type comparison; is_number_integer() accepts both kinds.
    const bool ok = it->type() == type || (type == Json::value_t::number_integer && it->is_number_integer());
    if (!ok) throw std::runtime_error(std::string("\"") + key + "\" has the wrong type");
    return *it;
}

}  // namespace

NotificationSchedule NotificationSchedule::Load(const fs::path& file, std::string& error) {
    NotificationSchedule schedule;
    error.clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return schedule;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json doc = Json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        // Save writes null when there is no channel, so null and a missing key both leave it
        // unset.
        if (auto it = doc.find("channel"); it != doc.end() && !it->is_null()) {
            NotificationChannel channel;
            channel.id = Field(*it, "id", Json::value_t::string).get<std::string>();
            channel.name = Field(*it, "name", Json::value_t::string).get<std::string>();
            channel.description = Field(*it, "description", Json::value_t::string).get<std::string>();
            channel.importance = Field(*it, "importance", Json::value_t::number_integer).get<int>();
            schedule.channel = channel;
        }
        for (const Json& item : Field(doc, "notifications", Json::value_t::array)) {
            Entry entry;
            entry.notification.id = Field(item, "id", Json::value_t::string).get<std::string>();
            entry.notification.title = Field(item, "title", Json::value_t::string).get<std::string>();
            entry.notification.text = Field(item, "text", Json::value_t::string).get<std::string>();
            entry.channelId = Field(item, "channel", Json::value_t::string).get<std::string>();
            entry.fireAt = Field(item, "fireAt", Json::value_t::number_integer).get<int64_t>();
            entry.shown = Field(item, "shown", Json::value_t::boolean).get<bool>();
            schedule.entries.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        error = e.what();
        // A fresh schedule is returned, so entries read before the bad one do not get out as a
        // partial list.
        return NotificationSchedule{};
    }
    return schedule;
}

bool NotificationSchedule::Save(const fs::path& file, std::string& error) const {
    Json doc;
    if (channel)
        doc["channel"] = {{"id", channel->id},
                          {"name", channel->name},
                          {"description", channel->description},
                          {"importance", channel->importance}};
    else
        doc["channel"] = nullptr;
    // Set even when there are no entries: Load requires an array here and would reject a null.
    doc["notifications"] = Json::array();
    // fireAtUtc is for people reading the file; Load takes only fireAt, so editing the text form
    // changes nothing.
    for (const Entry& e : entries)
        doc["notifications"].push_back({{"id", e.notification.id},
                                        {"title", e.notification.title},
                                        {"text", e.notification.text},
                                        {"channel", e.channelId},
                                        {"fireAt", e.fireAt},
                                        {"fireAtUtc", UtcText(e.fireAt)},
                                        {"shown", e.shown}});
    // The temporary file sits beside the target, so the rename stays within one folder.
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        // Buffered data may fail only when it is written out, so the flush comes before the stream
        // is checked. The closing brace then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// A replaced entry keeps its place in the list but takes all new values, including shown, so
// putting a reminder again can make it fire again.
void NotificationSchedule::Put(Entry entry) {
    for (Entry& e : entries)
        if (e.notification.id == entry.notification.id) {
            e = std::move(entry);
            return;
        }
    entries.push_back(std::move(entry));
}

// The pointer leads into entries and may dangle once an entry is added.
const NotificationSchedule::Entry* NotificationSchedule::Find(const std::string& id) const {
    for (const Entry& e : entries)
        if (e.notification.id == id) return &e;
    return nullptr;
}

}  // namespace kestrel
