// A private session bus and a small StatusNotifierWatcher of our own, for
// the tests of the StatusNotifierItem tray. Header-only; needs sd-bus.
#pragma once

#include <signal.h>
#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zuvovez::testing {

// A dbus-daemon of our own, stopped by its pid when the test ends.
class PrivateBus {
 public:
  PrivateBus() {
    FILE* p = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!p) return;
    char line[512];
    if (fgets(line, sizeof line, p)) address_ = Trim(line);
    if (fgets(line, sizeof line, p)) pid_ = std::atoi(line);
    pclose(p);
  }
  ~PrivateBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  const std::string& Address() const { return address_; }
  bool Running() const { return !address_.empty() && pid_ > 0; }

 private:
  static std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  }
  std::string address_;
  int pid_ = 0;
};

inline sd_bus* Connect(const std::string& address) {
  sd_bus* bus = nullptr;
  sd_bus_new(&bus);
  sd_bus_set_address(bus, address.c_str());
  sd_bus_set_bus_client(bus, 1);
  if (sd_bus_start(bus) < 0) {
    sd_bus_unref(bus);
    return nullptr;
  }
  return bus;
}

// The watcher side of the protocol: takes the watcher's name, records the
// items that register and the item signals it sees.
class TestWatcher {
 public:
  explicit TestWatcher(const std::string& address) {
    bus_ = Connect(address);
    if (!bus_) return;
    sd_bus_add_object_vtable(bus_, &object_, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                             kVTable, this);
    sd_bus_match_signal(bus_, &signals_, nullptr, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                        nullptr, &TestWatcher::OnSignal, this);
    ok_ = sd_bus_request_name(bus_, "org.kde.StatusNotifierWatcher", 0) >= 0;
  }
  ~TestWatcher() {
    sd_bus_slot_unref(signals_);
    sd_bus_slot_unref(object_);
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  bool Ok() const { return ok_; }
  sd_bus* Bus() const { return bus_; }
  void Process() {
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
  }

  std::vector<std::string> Items;
  std::vector<std::string> Signals;

 private:
  static int OnRegister(sd_bus_message* m, void* userdata, sd_bus_error*) {
    const char* name = nullptr;
    sd_bus_message_read(m, "s", &name);
    static_cast<TestWatcher*>(userdata)->Items.push_back(name);
    return sd_bus_reply_method_return(m, "");
  }
  static int OnSignal(sd_bus_message* m, void* userdata, sd_bus_error*) {
    static_cast<TestWatcher*>(userdata)->Signals.push_back(sd_bus_message_get_member(m));
    return 0;
  }
  static constexpr sd_bus_vtable kVTable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", &TestWatcher::OnRegister,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END};

  sd_bus* bus_ = nullptr;
  sd_bus_slot* object_ = nullptr;
  sd_bus_slot* signals_ = nullptr;
  bool ok_ = false;
};

// Calls a method on the item at /StatusNotifierItem of `destination` from
// `bus` and runs pump() until the reply is there (the item answers from the
// same process); returns the reply, owned by the caller, or nullptr.
inline sd_bus_message* CallAndWait(sd_bus* bus, const std::string& destination, const char* interface,
                                   const char* member, const std::function<void(sd_bus_message*)>& append,
                                   const std::function<void()>& pump) {
  sd_bus_message* call = nullptr;
  sd_bus_message_new_method_call(bus, &call, destination.c_str(), "/StatusNotifierItem", interface, member);
  if (append) append(call);
  struct Slot {
    sd_bus_message* Reply = nullptr;
    bool Done = false;
  } slot;
  sd_bus_call_async(
      bus, nullptr, call,
      [](sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto* s = static_cast<Slot*>(userdata);
        s->Reply = sd_bus_message_ref(m);
        s->Done = true;
        return 1;
      },
      &slot, 0);
  sd_bus_message_unref(call);
  for (int i = 0; i < 3000 && !slot.Done; ++i) {
    pump();
    while (sd_bus_process(bus, nullptr) > 0) {
    }
    if (!slot.Done) sd_bus_wait(bus, 1000);
  }
  return slot.Reply;
}

// The first picture of an item's IconPixmap property.
struct Pixmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Bytes;
};

inline Pixmap GetIconPixmap(sd_bus* bus, const std::string& destination, const std::function<void()>& pump) {
  Pixmap p;
  sd_bus_message* reply = CallAndWait(
      bus, destination, "org.freedesktop.DBus.Properties", "Get",
      [](sd_bus_message* m) { sd_bus_message_append(m, "ss", "org.kde.StatusNotifierItem", "IconPixmap"); },
      pump);
  if (!reply) return p;
  sd_bus_message_enter_container(reply, 'v', "a(iiay)");
  sd_bus_message_enter_container(reply, 'a', "(iiay)");
  if (sd_bus_message_enter_container(reply, 'r', "iiay") > 0) {
    sd_bus_message_read(reply, "ii", &p.Width, &p.Height);
    const void* data = nullptr;
    size_t size = 0;
    sd_bus_message_read_array(reply, 'y', &data, &size);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    p.Bytes.assign(bytes, bytes + size);
  }
  sd_bus_message_unref(reply);
  return p;
}

}  // namespace zuvovez::testing
