// The user's files on Windows. Save writes the new text into a hidden file
// beside the old one that only the user may open, flushes it to the disk and
// puts it in the old one's place with ReplaceFileW, which keeps the old
// file's access control list, attributes and streams; a new file takes the
// folder's inherited access rights. Share modes stand in for the advisory
// locks of other systems: while Save holds the old file open for writing,
// no other program can write it or open it for Load, and Load lets other
// programs read the file while it reads, never write it.

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <windows.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <memory>

#include "platform/FileErrors.h"
#include "platform/UserFile.h"

namespace userfile {

namespace {

std::wstring nativePath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
}

struct HandleCloser {
    void operator()(void* handle) const
    {
        if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle adopt(HANDLE handle)
{
    return Handle(handle == nullptr ? INVALID_HANDLE_VALUE : handle);
}

bool valid(const Handle& handle)
{
    return handle.get() != INVALID_HANDLE_VALUE;
}

// Opens a file, waiting up to about a second while another program holds it
// in a way that shuts this one out (a Save or Load of its own under way).
Handle openWaiting(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                   SECURITY_ATTRIBUTES* security = nullptr)
{
    constexpr int kTries = 50;
    for (int tries = 0;; ++tries) {
        Handle handle = adopt(::CreateFileW(path.c_str(), access, share, security, disposition, flags, nullptr));
        if (valid(handle) || ::GetLastError() != ERROR_SHARING_VIOLATION || tries == kTries) return handle;
        QThread::msleep(20);
    }
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// A security descriptor that lets the current user alone open the file:
// the new text is nobody else's business until it takes the old one's place.
class OwnerOnly {
public:
    OwnerOnly()
    {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return;
        DWORD size = 0;
        ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::string buffer(size, '\0');
        wchar_t* sid = nullptr;
        if (size && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
            ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
            const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
            ::LocalFree(sid);
            ::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_,
                                                                   nullptr);
        }
        ::CloseHandle(token);
        attributes_.nLength = sizeof attributes_;
        attributes_.lpSecurityDescriptor = descriptor_;
        attributes_.bInheritHandle = FALSE;
    }
    ~OwnerOnly() { ::LocalFree(descriptor_); }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    // Null where no descriptor could be made: the folder's rights apply then.
    SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

// The new text's name until it takes the old one's place: hidden, short (so
// that a long file name still fits beside it) and telling whose it is.
std::wstring temporaryBeside(const std::wstring& target)
{
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t slash = target.find_last_of(L"\\/");
    std::wstring name = target.substr(0, slash + 1) + L".logigram-";
    for (int i = 0; i < 6; ++i)
        name += kAlphabet[QRandomGenerator::global()->bounded(static_cast<int>(std::size(kAlphabet) - 1))];
    return name + L".tmp";
}

// Writes the text to a device such as NUL or a serial port, which can only
// be written where it is.
void writeDevice(HANDLE device, std::string_view bytes)
{
    if (!writeAll(device, bytes)) throwWriteError();
}

}  // namespace

void save(const QString& name, std::string_view bytes)
{
    const std::wstring target = nativePath(name);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder, or a file the user made read-only, is never replaced.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) throwCannotCreate(name);

    // The old file, held open for writing while the new text is written: no
    // other program writes it or reads it half-replaced meanwhile, and one
    // that holds it without sharing is said at once.
    Handle old;
    if (exists) {
        old = openWaiting(target, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL);
        if (!valid(old)) throwCannotCreate(name);
        if (::GetFileType(old.get()) != FILE_TYPE_DISK) return writeDevice(old.get(), bytes);
    }

    OwnerOnly ownerOnly;
    const std::wstring temporary = temporaryBeside(target);
    Handle file = adopt(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, ownerOnly.attributes(), CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN, nullptr));
    if (!valid(file)) {
        // A folder the user cannot write to, or a name Windows refuses.
        if (!exists) throwCannotCreate(name);
        // The file itself may still be written: in place, as a last resort.
        if (::SetFilePointer(old.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
            !::SetEndOfFile(old.get()) || !writeAll(old.get(), bytes) || !::FlushFileBuffers(old.get()))
            throwWriteError();
        return;
    }
    const bool written = writeAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
    file.reset();
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        throwWriteError();
    }

    bool placed = false;
    if (exists) {
        // ReplaceFileW opens the old file itself: let go of it first.
        old.reset();
        placed = ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                nullptr);
    } else {
        // A new file takes the rights its folder hands down, and shows.
        ACL empty{};
        ::InitializeAcl(&empty, sizeof empty, ACL_REVISION);
        ::SetNamedSecurityInfoW(const_cast<wchar_t*>(temporary.c_str()), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &empty, nullptr);
        ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
        placed = ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    if (!placed) {
        // The old file (or no file) is as it was.
        ::DeleteFileW(temporary.c_str());
        throwCannotCreate(name);
    }
}

Reader::Reader(const QString& name) : name_(name)
{
    // Others may read the file meanwhile, never write it; a Save under way
    // elsewhere is waited for, briefly.
    Handle file = openWaiting(nativePath(name), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!valid(file)) throwCannotOpen(name);
    // A device or pipe could keep the program waiting for bytes: it reads as
    // empty. The C runtime's descriptor owns the handle from here on.
    const bool disk = ::GetFileType(file.get()) == FILE_TYPE_DISK;
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
    if (fd_ < 0) throwCannotOpen(name);
    file.release();
    if (!disk) {
        _close(fd_);
        fd_ = _open("NUL", _O_RDONLY | _O_BINARY);
        if (fd_ < 0) throwCannotOpen(name);
    }
}

Reader::~Reader()
{
    _close(fd_);
}

std::size_t Reader::read(char* buffer, std::size_t size)
{
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), buffer, chunk, &got, nullptr))
        throwCannotOpen(name_);
    return got;
}

}  // namespace userfile
