/*
 * Keeps each e-mail game's last turn file under a name made from its 64-bit id, in a folder made
 * on demand. It also draws system-random game ids and password salts, and hands files to
 * xdg-email.
 */
#include "ui/email_turns.h"

#include "game/battle_state.h"
#include "game/data_paths.h"
#include "game/file_util.h"

#include <QProcess>

#include <cstdio>
#include <filesystem>
#include <random>

namespace cb {

namespace {

constexpr const char* kEmailGamesDir = "e-mail games";

std::string LocalCopyName(std::uint64_t gameId)
{
    char name[40];
    // Sixteen zero-padded hex digits: id 255 gives "00000000000000ff.cbl", well within the 40
    // bytes.
    std::snprintf(name, sizeof name, "%016llx.cbl", static_cast<unsigned long long>(gameId));
    return name;
}

// Drawn from the system, never from the game's dice.
std::uint64_t SystemRandom64()
{
    std::random_device rd;
    // Two draws of random_device are joined into one 64-bit value, the first shifted into the high
    // half.
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

} // namespace

std::string EmailGamesFolder(const BattleState& b)
{
    // A program folder of the player's own (the build's, a portable copy)
    // did not come with this folder: it is made on first use.
    const std::string dir = WriteFolder(b, kEmailGamesDir);
    std::error_code ec;
    // The error_code form does not throw; when creation fails, the path is still returned and the
    // later read or write fails.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

bool ReadLocalTurnCopy(const BattleState& b, std::uint64_t gameId, LocalTurnCopy& out)
{
    Bytes bytes;
    if (!ReadFileBytes(EmailGamesFolder(b) + LocalCopyName(gameId), bytes))
        return false;
    // A copy whose stored id differs from the one asked for counts as absent.
    return DecodeLocalTurnCopy(bytes, out) && out.file.gameId == gameId;
}

bool WriteLocalTurnCopy(const BattleState& b, const LocalTurnCopy& copy)
{
    return WriteFileAtomically(EmailGamesFolder(b) + LocalCopyName(copy.file.gameId), EncodeLocalTurnCopy(copy));
}

std::uint64_t NewEmailGameId()
{
    std::uint64_t id = 0;
    // 0 is EmailSession's default gameId, so it is never handed out.
    while (id == 0)
        id = SystemRandom64();
    return id;
}

PasswordLock NewPasswordLock(const std::string& password)
{
    if (password.empty())
        return {};
    std::array<unsigned char, 16> salt{};
    // Two 64-bit draws fill the 16 salt bytes, low byte first.
    for (std::size_t i = 0; i < salt.size(); i += 8) {
        const std::uint64_t r = SystemRandom64();
        for (std::size_t k = 0; k < 8; ++k)
            salt[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
    return MakePasswordLock(password, salt);
}

bool SendFileByEmail(const QString& path, const QString& subject)
{
    return QProcess::startDetached(QStringLiteral("xdg-email"),
                                   {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), path});
}

} // namespace cb
