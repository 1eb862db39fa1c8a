/*
 * Chooses, owns and replaces the one window system in use, and keeps the list of live window
 * clients. Backends register factories by name; the first WindowSystem() call runs CreateDefault,
 * which tries them and ends at the headless system if none opens. The registry, the current system
 * and the client list are function-local statics, so they exist as soon as anything asks for them.
 */
#include "zuvovez/host/platform/WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "zuvovez/host/platform/HeadlessWindowSystem.h"

namespace zuvovez {

namespace {

struct Backend {
  std::string Name;
  TDisplayBackendFactory Factory;
};

// Constructed on first use so that backends may register from static
// initialisers of any translation unit.
std::vector<Backend>& Backends() {
  static std::vector<Backend> backends;
  return backends;
}

std::unique_ptr<TWindowSystem>& Current() {
  static std::unique_ptr<TWindowSystem> current;
  return current;
}

// An empty factory, a null result and a std::exception all come back as nullptr, so the caller can
// go on to its next choice.
std::unique_ptr<TWindowSystem> TryBackend(const Backend& b) {
  try {
    return b.Factory ? b.Factory() : nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zuvovez: the %s backend failed to open: %s\n", b.Name.c_str(), e.what());
    return nullptr;
  }
}

std::unique_ptr<TWindowSystem> CreateDefault() {
  const char* forced = std::getenv("ZUVOVEZ_BACKEND");
  // An unset variable and an empty one both mean no forced choice; the null check is needed
  // because a std::string cannot be built from a null pointer.
  std::string name = forced ? forced : "";
  if (name == "headless") return std::make_unique<THeadlessWindowSystem>();
  if (!name.empty()) {
    for (const Backend& b : Backends()) {
      if (b.Name == name) {
        if (auto ws = TryBackend(b)) return ws;
        std::fprintf(stderr, "zuvovez: the %s backend cannot open a display; running headless\n",
                     name.c_str());
        // A forced backend that fails goes straight to headless; the other registered backends are
        // not tried.
        return std::make_unique<THeadlessWindowSystem>();
      }
    }
    std::fprintf(stderr, "zuvovez: no backend named \"%s\" is compiled in; running headless\n", name.c_str());
    return std::make_unique<THeadlessWindowSystem>();
  }
  for (const Backend& b : Backends()) {
    if (auto ws = TryBackend(b)) return ws;
  }
  return std::make_unique<THeadlessWindowSystem>();
}

std::vector<TWindowClient*>& ClientList() {
  static std::vector<TWindowClient*> clients;
  return clients;
}

}  // namespace

TWindowClient::TWindowClient() {
  ClientList().push_back(this);
}

TWindowClient::~TWindowClient() {
  auto& list = ClientList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<TWindowClient*>& WindowClients() {
  return ClientList();
}

// Compares addresses without dereferencing client, so it can be asked about a pointer whose object
// may already be destroyed.
bool IsWindowClient(const TWindowClient* client) {
  const auto& list = ClientList();
  return std::find(list.begin(), list.end(), client) != list.end();
}

bool RegisterDisplayBackend(const std::string& name, TDisplayBackendFactory factory) {
  Backends().push_back({name, std::move(factory)});
  return true;
}

std::unique_ptr<TWindowSystem> CreateWindowSystem() {
  return CreateDefault();
}

TWindowSystem& WindowSystem() {
  auto& current = Current();
  if (!current) current = CreateDefault();
  return *current;
}

void ResetWindowSystem() {
  Current().reset();
}

void SetWindowSystem(std::unique_ptr<TWindowSystem> system) {
  // A null system installs a headless one directly, without looking at the environment or the
  // registered backends as ResetWindowSystem followed by WindowSystem() would.
  Current() = system ? std::move(system) : std::make_unique<THeadlessWindowSystem>();
}

// "Save && E&xit" becomes "Save & Exit": the pair yields one "&" and the second mark is skipped by
// the extra ++i, while a single "&", also one at the very end, is dropped.
std::string StripAccelerator(const std::string& caption) {
  std::string r;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        r.push_back('&');
        ++i;
      }
      continue;
    }
    r.push_back(caption[i]);
  }
  return r;
}

}  // namespace zuvovez
