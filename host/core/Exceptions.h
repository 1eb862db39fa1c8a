// The framework's exceptions. Every error the framework or the library
// raises derives from Exception and carries a message for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace zuvovez {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// A list or array was indexed outside its bounds.
class EListError : public Exception {
  using Exception::Exception;
};
// An object could not be assigned to or converted into another
// ("Cannot assign a TFont to a TPen").
class EConvertError : public Exception {
  using Exception::Exception;
};
// A resource (bitmap, buffer) could not be allocated.
class EOutOfResources : public Exception {
  using Exception::Exception;
};
// A named resource does not exist.
class EResNotFound : public Exception {
  using Exception::Exception;
};
// An image or other file could not be read or written.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};
class EFileError : public Exception {
  using Exception::Exception;
};
// Integer division by zero in the library's arithmetic.
class EDivByZero : public Exception {
  using Exception::Exception;
};
// A form file could not be read: the message names file, line, column and
// the problem.
class EReadError : public Exception {
  using Exception::Exception;
};
class EWriteError : public Exception {
  using Exception::Exception;
};
// A component name is not a valid identifier or not unique.
class EComponentError : public Exception {
  using Exception::Exception;
};
// A class name is not registered ("Class TFoo not found").
class EClassNotFound : public Exception {
  using Exception::Exception;
};
// A control operation that needs a parent or window was called without one.
class EInvalidOperation : public Exception {
  using Exception::Exception;
};

}  // namespace zuvovez
