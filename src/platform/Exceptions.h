#pragma once
// Errors carry the text the player sees. Whatever escapes an event handler is
// shown in the application's error box (see TApplication::ShowException).

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error
{
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A resource name that the program does not carry: "Resource <name> not found".
class EResNotFound : public Exception
{
public:
    using Exception::Exception;
};

// Bitmap data that is not a valid bitmap: "Bitmap image is not valid".
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

// A file that could not be created: Cannot create file "<path>". <system text>
class EFCreateError : public Exception
{
public:
    EFCreateError(const std::string& message, bool nameTaken) : Exception(message), nameTaken(nameTaken) {}
    // True when the only problem was that something already has that name.
    bool NameTaken() const { return nameTaken; }

private:
    bool nameTaken;
};

// A write that fell short: "Stream write error".
class EWriteError : public Exception
{
public:
    using Exception::Exception;
};

// The media player's errors: the media layer's text, "Unknown error code" or
// "No MCI device open".
class EMCIDeviceError : public Exception
{
public:
    using Exception::Exception;
};
