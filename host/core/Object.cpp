/*
 * Finds an object's class name from its run-time type.
 */
#include "zuvovez/host/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace zuvovez {

std::string TObject::ClassName() const {
  // Dereferencing this yields the most derived type, once construction has finished.
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Drop namespaces and template arguments.
  if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
  // Template arguments must go first, or rfind could stop at a "::" inside them.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace zuvovez
