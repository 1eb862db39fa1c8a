/*
 * Publishes tray icons as D-Bus objects and turns the desktop's calls on them into tray actions.
 * Add opens a connection, claims a name, exports the object and asks the watcher to list it;
 * Modify stores new state and emits signals, and the desktop reads the state through the getters
 * in the vtable. Incoming calls and replies are handled in Dispatch: the callbacks only change
 * their Item or queue a Pending action, and the handlers run afterwards. An Item is the userdata
 * of its callbacks, so its address must not change while its connection is open.
 */
#include "zuvovez/host/tray/sni/SniTrayService.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "zuvovez/host/platform/WindowSystem.h"

namespace zuvovez {

namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";

// Opens a connection to the session bus or to the given address; nullptr
// when it cannot be reached.
sd_bus* OpenBus(const std::string& address) {
  sd_bus* bus = nullptr;
  if (address.empty()) {
    if (sd_bus_open_user(&bus) < 0) return nullptr;
    return bus;
  }
  if (sd_bus_new(&bus) < 0) return nullptr;
  // Bus client mode makes sd-bus say Hello to the daemon, which gives the connection its unique
  // name; without it no name could be requested.
  if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
      sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  return bus;
}

// Appends a picture as the protocol's a(iiay): width, height and the
// pixels as ARGB32 in network byte order.
int AppendPixmaps(sd_bus_message* m, const TTrayImage& image) {
  int r = sd_bus_message_open_container(m, 'a', "(iiay)");
  if (r < 0) return r;
  if (image.Width > 0 && image.Height > 0) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.Argb.size() * 4);
    // Shifting fixes the byte order whatever the host's own: 0x80FF0000 becomes 80 FF 00 00, alpha
    // first.
    for (std::uint32_t p : image.Argb) {
      bytes.push_back(static_cast<std::uint8_t>(p >> 24));
      bytes.push_back(static_cast<std::uint8_t>(p >> 16));
      bytes.push_back(static_cast<std::uint8_t>(p >> 8));
      bytes.push_back(static_cast<std::uint8_t>(p));
    }
    if ((r = sd_bus_message_open_container(m, 'r', "iiay")) < 0) return r;
    if ((r = sd_bus_message_append(m, "ii", image.Width, image.Height)) < 0) return r;
    if ((r = sd_bus_message_append_array(m, 'y', bytes.data(), bytes.size())) < 0) return r;
    if ((r = sd_bus_message_close_container(m)) < 0) return r;
  }
  return sd_bus_message_close_container(m);
}

}  // namespace

// One published icon: its connection, name, object and state.
struct TSniTrayService::Item {
  TSniTrayService* Service = nullptr;
  TTrayIconId Id = 0;
  sd_bus* Bus = nullptr;
  sd_bus_slot* Object = nullptr;
  sd_bus_slot* WatcherMatch = nullptr;
  sd_bus_slot* Registration = nullptr;
  std::string Name;
  TTrayImage Image;
  std::string Tip;
  TTrayActionHandler Handler;
  bool Registered = false;
  bool HadActivation = false;
  std::int64_t LastActivationMs = 0;

  // The slots go before the bus they belong to. After a failed Add some or all of them are still
  // null, which the unref calls accept.
  ~Item() {
    sd_bus_slot_unref(Registration);
    sd_bus_slot_unref(WatcherMatch);
    sd_bus_slot_unref(Object);
    if (Bus) sd_bus_flush_close_unref(Bus);
  }

  // Asks the watcher to list Name without waiting; the reply reaches OnRegistered during a later
  // Dispatch. Dropping the old slot first cancels a call still in flight, so a late answer from a
  // previous watcher cannot mark the item as registered.
  void Register() {
    Registered = false;
    Registration = sd_bus_slot_unref(Registration);
    sd_bus_call_method_async(Bus, &Registration, kWatcherName, kWatcherPath, kWatcherName,
                             "RegisterStatusNotifierItem", &Item::OnRegistered, this, "s", Name.c_str());
  }

  void Emit(const char* signal) { sd_bus_emit_signal(Bus, kItemPath, kItemInterface, signal, ""); }

  static int OnRegistered(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* item = static_cast<Item*>(userdata);
    item->Registered = !sd_bus_message_is_method_error(reply, nullptr);
    return 1;
  }

  // The watcher's name changed hands: a new watcher knows nothing of us.
  static int OnWatcherOwner(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* item = static_cast<Item*>(userdata);
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (sd_bus_message_read(m, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
    // The match covers every name on the bus, so other names are passed over. For the watcher, an
    // empty new owner means that it left, and a non-empty one such as :1.42 means that a
    // connection has taken the name.
    if (std::strcmp(name, kWatcherName) != 0) return 0;
    if (newOwner && *newOwner) {
      item->Register();
    } else {
      item->Registered = false;
    }
    return 0;
  }

  // Queues one LeftUp per call, preceded by LeftDoubleClick when the call closes a pair. If
  // kTrayDoubleClickMs were 500, calls at 1000, 1200 and 1300 ms would give LeftUp, then
  // LeftDoubleClick and LeftUp, then LeftUp: clearing HadActivation makes the third call start a
  // new pair.
  static int OnActivate(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* item = static_cast<Item*>(userdata);
    int x = 0;
    int y = 0;
    sd_bus_message_read(m, "ii", &x, &y);
    // The desktop reports each click; a second one within the double-click
    // time is reported as the double click followed by its release.
    const std::int64_t now = WindowSystem().MonotonicMs();
    if (item->HadActivation && now - item->LastActivationMs <= kTrayDoubleClickMs) {
      item->HadActivation = false;
      item->Service->Queue(item->Id, TTrayAction::LeftDoubleClick, {x, y});
    } else {
      item->HadActivation = true;
      item->LastActivationMs = now;
    }
    item->Service->Queue(item->Id, TTrayAction::LeftUp, {x, y});
    return sd_bus_reply_method_return(m, "");
  }

  static int OnContextMenu(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto* item = static_cast<Item*>(userdata);
    int x = 0;
    int y = 0;
    sd_bus_message_read(m, "ii", &x, &y);
    item->Service->Queue(item->Id, TTrayAction::RightUp, {x, y});
    return sd_bus_reply_method_return(m, "");
  }

  static int OnIgnored(sd_bus_message* m, void*, sd_bus_error*) { return sd_bus_reply_method_return(m, ""); }

  // Serves several string properties, told apart by name. A name without a branch here, such as
  // IconName, gets the initial value, so a string property added to the vtable may also need a
  // line here.
  static int GetString(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                       void* userdata, sd_bus_error*) {
    auto* item = static_cast<Item*>(userdata);
    const char* value = "";
    if (std::strcmp(property, "Category") == 0) value = "ApplicationStatus";
    if (std::strcmp(property, "Id") == 0) value = "zuvovez";
    if (std::strcmp(property, "Title") == 0) value = item->Tip.c_str();
    if (std::strcmp(property, "Status") == 0) value = "Active";
    return sd_bus_message_append(reply, "s", value);
  }

  static int GetWindowId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                         sd_bus_error*) {
    return sd_bus_message_append(reply, "i", 0);
  }

  static int GetItemIsMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                           sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 0);
  }

  // The type o demands a syntactically valid object path, so the lack of a menu is expressed by a
  // placeholder path at which nothing is exported.
  static int GetMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                     sd_bus_error*) {
    return sd_bus_message_append(reply, "o", "/NO_DBUSMENU");
  }

  static int GetIconPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                           void* userdata, sd_bus_error*) {
    return AppendPixmaps(reply, static_cast<Item*>(userdata)->Image);
  }

  static int GetNoPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                         sd_bus_error*) {
    return AppendPixmaps(reply, TTrayImage{});
  }

  // Fills the struct in signature order: icon name, pictures, title, text. The tip goes into the
  // title field, and the picture array stays empty.
  static int GetToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                        sd_bus_error*) {
    auto* item = static_cast<Item*>(userdata);
    int r = sd_bus_message_open_container(reply, 'r', "sa(iiay)ss");
    if (r < 0) return r;
    if ((r = sd_bus_message_append(reply, "s", "")) < 0) return r;
    if ((r = AppendPixmaps(reply, TTrayImage{})) < 0) return r;
    if ((r = sd_bus_message_append(reply, "ss", item->Tip.c_str(), "")) < 0) return r;
    return sd_bus_message_close_container(reply);
  }
};

namespace {

// Binds the D-Bus members to the static callbacks above. The offset 0 in each property means that
// its getter receives the userdata unchanged, the Item pointer given in Add. The type strings must
// match what the getters append, and sd-bus uses the table while an object is exported, so it has
// static storage.
const sd_bus_vtable kItemVTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", TSniTrayService::Item::GetString, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", TSniTrayService::Item::GetString, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", TSniTrayService::Item::GetString, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("Status", "s", TSniTrayService::Item::GetString, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("WindowId", "i", TSniTrayService::Item::GetWindowId, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", TSniTrayService::Item::GetString, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", TSniTrayService::Item::GetIconPixmap, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("OverlayIconName", "s", TSniTrayService::Item::GetString, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("OverlayIconPixmap", "a(iiay)", TSniTrayService::Item::GetNoPixmap, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionIconName", "s", TSniTrayService::Item::GetString, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionIconPixmap", "a(iiay)", TSniTrayService::Item::GetNoPixmap, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AttentionMovieName", "s", TSniTrayService::Item::GetString, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", TSniTrayService::Item::GetToolTip, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("ItemIsMenu", "b", TSniTrayService::Item::GetItemIsMenu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", TSniTrayService::Item::GetMenu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("ContextMenu", "ii", "", TSniTrayService::Item::OnContextMenu, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Activate", "ii", "", TSniTrayService::Item::OnActivate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", TSniTrayService::Item::OnIgnored,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Scroll", "is", "", TSniTrayService::Item::OnIgnored, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewAttentionIcon", "", 0),
    SD_BUS_SIGNAL("NewOverlayIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END};

// Runs during static initialisation and offers this backend to the factory. When preferred is set
// a watcher must be running already; otherwise a reachable bus is enough, because an icon
// registers by itself once a watcher appears.
const bool kRegistered = RegisterTrayBackend("sni", [](bool preferred) -> std::unique_ptr<TTrayService> {
  if (preferred ? !TSniTrayService::WatcherRunning("") : !TSniTrayService::BusReachable("")) return nullptr;
  return std::make_unique<TSniTrayService>();
});

}  // namespace

TSniTrayService::TSniTrayService(std::string busAddress) : address_(std::move(busAddress)) {
  (void)kRegistered;
}

TSniTrayService::~TSniTrayService() {
  items_.clear();
  SetPumping(false);
}

bool TSniTrayService::BusReachable(const std::string& busAddress) {
  sd_bus* bus = OpenBus(busAddress);
  if (!bus) return false;
  sd_bus_flush_close_unref(bus);
  return true;
}

bool TSniTrayService::WatcherRunning(const std::string& busAddress) {
  sd_bus* bus = OpenBus(busAddress);
  if (!bus) return false;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // Stays 0 when the call fails, so a failed query and an unowned name both read as no watcher.
  int has = 0;
  if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "NameHasOwner", &error, &reply, "s", kWatcherName) >= 0) {
    sd_bus_message_read(reply, "b", &has);
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  sd_bus_flush_close_unref(bus);
  return has != 0;
}

TTrayIconId TSniTrayService::Add(const TTrayImage& image, const std::string& tip,
                                 TTrayActionHandler handler) {
  auto item = std::make_unique<Item>();
  item->Service = this;
  item->Id = nextId_++;
  item->Image = image;
  item->Tip = tip;
  item->Handler = std::move(handler);
  // A connection per icon lets all of them export their object at the same fixed path. On failure
  // the unique_ptr undoes everything done so far, and 0 is free to mean failure because ids start
  // at 1.
  item->Bus = OpenBus(address_);
  if (!item->Bus) return 0;
  // Process id and icon id keep the names apart: process 4711 publishes its first icon as
  // org.kde.StatusNotifierItem-4711-1.
  item->Name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(item->Id);
  if (sd_bus_request_name(item->Bus, item->Name.c_str(), 0) < 0 ||
      sd_bus_add_object_vtable(item->Bus, &item->Object, kItemPath, kItemInterface, kItemVTable, item.get()) <
          0) {
    return 0;
  }
  // Subscribed before Register, so that a watcher that takes its name in between is still noticed.
  sd_bus_match_signal(item->Bus, &item->WatcherMatch, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "NameOwnerChanged", &Item::OnWatcherOwner, item.get());
  item->Register();
  const TTrayIconId id = item->Id;
  items_[id] = std::move(item);
  SetPumping(true);
  return id;
}

void TSniTrayService::Modify(TTrayIconId id, const TTrayImage& image, const std::string& tip) {
  auto it = items_.find(id);
  if (it == items_.end()) return;
  Item& item = *it->second;
  // Compared before the stored state is overwritten, and signalled after, because a desktop that
  // reads back on the signal must find the new values. The tip is served as both tooltip and
  // title, hence its two signals.
  const bool newIcon = !(image == item.Image);
  const bool newTip = tip != item.Tip;
  item.Image = image;
  item.Tip = tip;
  if (newIcon) item.Emit("NewIcon");
  if (newTip) {
    item.Emit("NewToolTip");
    item.Emit("NewTitle");
  }
}

void TSniTrayService::Delete(TTrayIconId id) {
  // Closing the item's connection releases its name, which tells the
  // watcher that the item is gone.
  items_.erase(id);
  if (items_.empty()) SetPumping(false);
}

void TSniTrayService::Dispatch() {
  for (auto& [id, item] : items_) {
    // Drains each bus: a positive result means that more may be waiting, while 0 or an error ends
    // the loop. The callbacks do not add or remove items, so the map is stable during the walk.
    while (sd_bus_process(item->Bus, nullptr) > 0) {
    }
  }
  // The actions run after the buses are processed: a handler may delete an
  // icon, and with it the connection that was being processed.
  while (!pending_.empty()) {
    const Pending p = pending_.front();
    pending_.pop_front();
    // Looked up again for each action, since an earlier handler may have deleted the icon; its
    // remaining actions are then dropped.
    auto it = items_.find(p.Id);
    if (it == items_.end()) continue;
    // Copied, because a handler that deletes its own icon would otherwise destroy the function
    // object while it runs.
    TTrayActionHandler handler = it->second->Handler;
    if (handler) handler(p.Action, p.Pos);
  }
  for (auto& [id, item] : items_) sd_bus_flush(item->Bus);
}

std::string TSniTrayService::BusName(TTrayIconId id) const {
  auto it = items_.find(id);
  return it == items_.end() ? std::string() : it->second->Name;
}

bool TSniTrayService::Registered(TTrayIconId id) const {
  auto it = items_.find(id);
  return it != items_.end() && it->second->Registered;
}

}  // namespace zuvovez
