// The media control interface itself: the player's commands go to MCI by
// mciSendCommandA, and its notices come back from the system as MM_MCINOTIFY
// to the player's own message-only window.
#include "MediaDevice.h"

#include "Exceptions.h"
#include "Win32.h"

namespace {

constexpr char NoticeClass[] = "GondraviNotices";
constexpr UINT ErrorTextLength = 4096;

// After the destructor removes the property, notices that still arrive are swallowed here.
LRESULT CALLBACK NoticeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY) {
        if (const auto* target = static_cast<const TNoticeTarget*>(GetPropA(hwnd, "GondraviTarget"))) {
            // wParam carries the MCI notify code, such as MCI_NOTIFY_SUCCESSFUL.
            target->Raise(static_cast<unsigned>(wParam));
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string ErrorText(MCIERROR error)
{
    char text[ErrorTextLength] = {};
    // A failed lookup and an empty text both give the same fixed message.
    if (!mciGetErrorStringA(error, text, ErrorTextLength) || text[0] == '\0') {
        return "Unknown error code";
    }
    return text;
}

class MciDevice final : public TMediaDevice
{
public:
    // The time format is set before the length is read, so the stored length is in milliseconds.
    MciDevice(MCIDEVICEID device, HWND callback)
        : device(device)
        , callback(callback)
    {
        // Positions and lengths in milliseconds.
        MCI_SET_PARMS set = {};
        set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
        mciSendCommandA(device, MCI_SET, MCI_WAIT | MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
        // The length is read only once, at open. Status gives -1 on failure, so Length can return
        // -1.
        length = Status(MCI_STATUS_LENGTH);
    }

    ~MciDevice() override
    {
        if (open) {
            Close(false);
        }
    }
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;

    bool Close(bool notify) override
    {
        MCI_GENERIC_PARMS parms = {};
        parms.dwCallback = reinterpret_cast<DWORD_PTR>(callback);
        const MCIERROR error = mciSendCommandA(
            device, MCI_CLOSE, MCI_WAIT | (notify ? MCI_NOTIFY : 0), reinterpret_cast<DWORD_PTR>(&parms));
        // If closing fails, open stays true, and the destructor tries the close again.
        open = error != 0;
        return error == 0;
    }

    void Stop(bool notify) override
    {
        MCI_GENERIC_PARMS parms = {};
        parms.dwCallback = reinterpret_cast<DWORD_PTR>(callback);
        mciSendCommandA(
            device, MCI_STOP, MCI_WAIT | (notify ? MCI_NOTIFY : 0), reinterpret_cast<DWORD_PTR>(&parms));
    }

    void Seek(int milliseconds) override
    {
        MCI_SEEK_PARMS parms = {};
        parms.dwTo = static_cast<DWORD>(milliseconds);
        // For 0, MCI_SEEK_TO_START is used and dwTo is ignored.
        const DWORD flags = milliseconds == 0 ? MCI_SEEK_TO_START : MCI_TO;
        mciSendCommandA(device, MCI_SEEK, MCI_WAIT | flags, reinterpret_cast<DWORD_PTR>(&parms));
    }

    void Play(bool notify) override
    {
        MCI_PLAY_PARMS parms = {};
        parms.dwCallback = reinterpret_cast<DWORD_PTR>(callback);
        // Without MCI_WAIT this returns at once while playback continues. When notify is set, the
        // end arrives later as MM_MCINOTIFY at the callback window.
        mciSendCommandA(device, MCI_PLAY, notify ? MCI_NOTIFY : 0, reinterpret_cast<DWORD_PTR>(&parms));
    }

    int Position() const override { return Status(MCI_STATUS_POSITION); }
    int Length() const override { return length; }

private:
    int Status(DWORD item) const
    {
        MCI_STATUS_PARMS parms = {};
        parms.dwItem = item;
        if (mciSendCommandA(
                device, MCI_STATUS, MCI_WAIT | MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&parms))) {
            // Any MCI error gives -1 instead of a value.
            return -1;
        }
        return static_cast<int>(parms.dwReturn);
    }

    MCIDEVICEID device;
    HWND callback;
    int length = 0;
    bool open = true;
};

} // namespace

struct TNoticeTarget::Impl
{
    HWND window = nullptr;
};

TNoticeTarget::TNoticeTarget(std::function<void(unsigned code)> onNotice)
    : onNotice(std::move(onNotice))
    , impl(std::make_unique<Impl>())
{
    static const bool registered = [] {
        WNDCLASSEXA windowClass = {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = NoticeProc;
        windowClass.hInstance = platform::Instance();
        windowClass.lpszClassName = NoticeClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    (void)registered;
    // Making HWND_MESSAGE the parent creates a message-only window: it is never shown and only
    // receives messages.
    impl->window = CreateWindowExA(
        0, NoticeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, platform::Instance(), nullptr);
    // This property is how NoticeProc finds the target that should raise each notice.
    SetPropA(impl->window, "GondraviTarget", this);
}

TNoticeTarget::~TNoticeTarget()
{
    // Notices still on their way go with the window.
    RemovePropA(impl->window, "GondraviTarget");
    DestroyWindow(impl->window);
}

void TNoticeTarget::Post(unsigned code)
{
    // A posted code travels the same path as a system notice and reaches onNotice through Raise.
    PostMessageA(impl->window, MM_MCINOTIFY, code, 0);
}

std::unique_ptr<TMediaDevice> platform::OpenSystemMediaDevice(
    const std::string& path, bool notify, TNoticeTarget& target)
{
    // The device is chosen by the file's extension: no type is given.
    MCI_OPEN_PARMSA parms = {};
    // The target's window is given as the callback, so a requested open notice goes to that
    // target.
    parms.dwCallback = reinterpret_cast<DWORD_PTR>(target.Private().window);
    parms.lpstrElementName = path.c_str();
    const MCIERROR error = mciSendCommandA(0, MCI_OPEN,
        MCI_WAIT | MCI_OPEN_ELEMENT | (notify ? MCI_NOTIFY : 0), reinterpret_cast<DWORD_PTR>(&parms));
    if (error != 0) {
        throw EMCIDeviceError(ErrorText(error));
    }
    // MCI_OPEN fills wDeviceID, and the device keeps the same callback window for its later
    // commands.
    return std::make_unique<MciDevice>(parms.wDeviceID, target.Private().window);
}
