/*
 * Checks the data-file cipher from its primitives up: AES block encryption, HMAC-SHA1 and PBKDF2
 * against fixed expected hex, then whole encrypted files made by TCrypt and TEncryption and by the
 * free routines EncryptData, DecryptData, EncryptDataFile and DecryptDataFile. The helpers below
 * wrap a TCrypt around QBuffers, so a test can encrypt with a chosen salt and decrypt with a
 * chosen announced byte count and buffer size. Salt(n) gives the same bytes on every run, so its
 * output can be compared byte for byte across buffer sizes, chunked sources, and the in-memory,
 * callback and in-place routes. The tests rely on this layout: the salt, a two-byte verification
 * value, the ciphertext, then a ten-byte code. For the built-in password that is 20 bytes of
 * overhead.
 */
#include "TestSupport.h"

#include "store/DataFileCipher.h"
#include "store/AesLib.h"
#include "store/FileIO.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <random>

namespace {

// Writes each byte as two lowercase hex digits, high nibble first: 0xa5 becomes "a5", so a 16-byte
// block gives 32 characters.
std::string Hex(const uint8_t* data, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 15]);
    }
    return out;
}

std::string Hex(const std::string& bytes)
{
    return Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Reads the text two digits at a time with std::stoi in base 16. A trailing odd digit is dropped,
// and a pair that is not hex makes stoi throw.
std::string Unhex(std::string_view hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Views the string's storage as bytes without copying, so the pointer is good only while s lives
// and is unchanged.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

// Byte i of the salt is i itself, so Salt(8) is 00 01 ... 07. Files encrypted with it open with
// those bytes and come out the same on every run.
std::string Salt(size_t length)
{
    std::string salt;
    for (size_t i = 0; i < length; ++i)
        salt.push_back(static_cast<char>(i));
    return salt;
}

// Seeding mt19937 makes the bytes repeat for a given seed; each char keeps only the low 8 bits of
// a 32-bit draw.
std::string RandomBytes(size_t length, unsigned seed)
{
    std::mt19937 random(seed);
    std::string out(length, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

// A source that hands out at most `step` bytes per read, as a pipe would.
class TChunkySource : public QIODevice {
public:
    TChunkySource(std::string data, qint64 step)
        : FData(std::move(data))
        , FStep(step)
    {
        // Opened unbuffered, so each read on the device reaches readData directly and the
        // FStep-sized chunks are not merged by an internal buffer.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Reported as sequential, so a reader cannot ask for a total size or seek and must go by what
    // each read returns.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* into, qint64 max) override
    {
        // Returns the smallest of the room asked for, the step and what is left. With 10 bytes
        // left, step 7 and max 4096, it returns 7, then 3, then 0 once FAt reaches the end.
        const qint64 n = std::min({max, FStep, static_cast<qint64>(FData.size()) - FAt});
        std::memcpy(into, FData.data() + FAt, static_cast<size_t>(n));
        FAt += n;
        return n;
    }
    // Read-only: any write is refused with -1.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::string FData;
    qint64 FStep;
    qint64 FAt = 0;
};

// Encrypts plain with the given salt through in-memory QBuffers. A failed encryption is recorded
// as a test failure, but the output is still returned. Only a pointer to the salt is passed, so it
// must hold at least SaltLength() bytes for the password's mode.
std::string EncryptWith(const std::string& password, const std::string& salt, const std::string& plain,
                        int bufferSize = DataFileBufferSize)
{
    TCrypt cipher(password, bufferSize);
    QByteArray in = QByteArray::fromStdString(plain);
    QBuffer source(&in);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    EXPECT_TRUE(cipher.EncryptStreamWithSalt(Bytes(salt), source, destination));
    return out.toStdString();
}

// Holds a decryption's verdict, the reason from LastFailure, and whatever plaintext reached the
// destination, which may be some even on failure.
struct TDecrypted {
    bool Ok;
    TCryptFailure Failure;
    std::string Plain;
};

// Decrypts through QBuffers and tells the cipher to expect count bytes. A count larger than
// encrypted holds makes the source end early on purpose.
TDecrypted DecryptWith(const std::string& password, const std::string& encrypted, int64_t count,
                       int bufferSize = DataFileBufferSize)
{
    TCrypt cipher(password, bufferSize);
    QByteArray in = QByteArray::fromStdString(encrypted);
    QBuffer source(&in);
    source.open(QIODevice::ReadOnly);
    QByteArray out;
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    const bool ok = cipher.DecryptStream(source, destination, count);
    return {ok, cipher.LastFailure(), out.toStdString()};
}

// A short fixed plaintext record ending in CR LF, used where the content does not matter.
const std::string SampleLine = "^Alpha^http://a.example/^Cat^Free^4^1200^^\r\n";

} // namespace

TEST(CipherPrimitives, Fips197AesVectors)
{
    const std::string key = Unhex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const std::string plain = Unhex("00112233445566778899aabbccddeeff");
    const struct {
        size_t KeyLength;
        int Rounds;
        const char* Expected;
    } cases[] = {
        {16, 10, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {24, 12, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {32, 14, "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& c : cases) {
        TAesBlockEncryptor aes;
        aes.SetKey(Bytes(key), c.KeyLength);
        // Rounds follow the key length: 16, 24 and 32 bytes give 10, 12 and 14.
        EXPECT_EQ(aes.Rounds(), c.Rounds);
        // Two blocks in one call: the cipher encrypts its counter blocks in batches.
        uint8_t out[32];
        const std::string twice = plain + plain;
        // The same block is given twice in one call, and both 16-byte halves of the output must
        // equal the single-block answer, so one block's result must not depend on the block before
        // it.
        aes.EncryptBlocks(Bytes(twice), out, 2);
        EXPECT_EQ(Hex(out, 16), c.Expected) << c.KeyLength;
        EXPECT_EQ(Hex(out + 16, 16), c.Expected) << c.KeyLength;
    }
    TAesBlockEncryptor aes;
    // A 20-byte key is none of the three accepted lengths and is refused with TCryptError.
    EXPECT_THROW(aes.SetKey(Bytes(key), 20), TCryptError);
}

TEST(CipherPrimitives, Rfc2202HmacSha1Vectors)
{
    const struct {
        std::string Key;
        std::string Data;
        const char* Expected;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Unhex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    // One THmacSha1 serves every case, so Start must drop whatever the previous case's Finish left
    // behind.
    THmacSha1 hmac;
    for (const auto& c : cases) {
        // Fed in two steps, as the cipher feeds its chunks.
        hmac.Start(Bytes(c.Key), c.Key.size());
        // "Hi There", with 8 bytes, goes in as 4 + 4; odd sizes put the extra byte in the second
        // Update.
        const size_t half = c.Data.size() / 2;
        hmac.Update(Bytes(c.Data), half);
        hmac.Update(Bytes(c.Data) + half, c.Data.size() - half);
        const auto digest = hmac.Finish();
        EXPECT_EQ(Hex(digest.data(), digest.size()), c.Expected) << c.Data;
    }
}

TEST(CipherPrimitives, Rfc6070Pbkdf2Vectors)
{
    // The 16,777,216-iteration vector is left out: it takes seconds and adds nothing.
    const struct {
        std::string Password;
        std::string Salt;
        int Iterations;
        const char* Expected;
    } cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        // The output length comes from the expected hex. Fifty digits ask for 25 bytes, more than
        // one 20-byte SHA-1 block, and 32 digits ask for 16 bytes, less than one block.
        const size_t length = std::strlen(c.Expected) / 2;
        std::vector<uint8_t> out(length);
        // The salt's size is passed explicitly, so the NUL inside "sa\0lt" counts; the password
        // keeps its NUL because its string was built with length 9.
        DeriveKeyPbkdf2Sha1(c.Password, Bytes(c.Salt), c.Salt.size(), c.Iterations, out.data(), length);
        EXPECT_EQ(Hex(out.data(), length), c.Expected) << c.Password;
    }
}

TEST(Cipher, LayoutMatchesTheWinZipAesScheme)
{
    // Reference files computed independently from the published AE-2 scheme
    // (PBKDF2-HMAC-SHA1 x1000, AES with a little-endian counter from 1,
    // HMAC-SHA1 over the ciphertext cut to 10 bytes), one per key size.
    const struct {
        std::string Password;
        int Mode;
        const char* Expected;
    } cases[] = {
        {"qorvanepiz", 1,
         "000102030405060729bbc7e5d61d0a961ebfdb947d6681deabcb3795502d975d1f97dae51938bc82ae88ce97a4e3"
         "3a12e2098876fd4e2ed3ff27ec2762b9c47f"},
        {std::string(40, 'p'), 2,
         "000102030405060708090a0bbf3e57c529d373e433529c0662a7f0ba809bc89a3a945ecda057dae7cdb829d32592"
         "e40069b8805c8188161defcdd750ce62d342b64813fe"},
        {std::string(60, 'p'), 3,
         "000102030405060708090a0b0c0d0e0f7d1cc176503671135d7a0f82c65a282c28b18cf3c0998f63055eef7c63c0"
         "625a6e273b374b0c85164d66d348b9a11269e08c9653d7fc9ca0"},
    };
    for (const auto& c : cases) {
        // The 64-byte buffer only serves to ask for Mode, SaltLength and Overhead. EncryptWith
        // builds its own cipher with the default buffer.
        TCrypt cipher(c.Password, 64);
        ASSERT_EQ(cipher.Mode(), c.Mode);
        // The salt length depends on the mode, and each expected file begins with that many Salt
        // bytes, 00, 01 and so on.
        const std::string salt = Salt(cipher.SaltLength());
        const std::string encrypted = EncryptWith(c.Password, salt, SampleLine);
        EXPECT_EQ(Hex(encrypted), c.Expected) << "mode " << c.Mode;
        // The output is exactly the plaintext plus the fixed overhead, with no padding.
        EXPECT_EQ(encrypted.size(), SampleLine.size() + cipher.Overhead());
        const TDecrypted back = DecryptWith(c.Password, encrypted, static_cast<int64_t>(encrypted.size()));
        EXPECT_TRUE(back.Ok) << "mode " << c.Mode;
        EXPECT_EQ(back.Plain, SampleLine);
    }
    // The built-in password is mode 1: 8 bytes of salt, 20 bytes of overhead.
    TCrypt builtIn(std::string(DataFilePassword), DataFileBufferSize);
    EXPECT_EQ(builtIn.Mode(), 1);
    EXPECT_EQ(builtIn.Overhead(), 20u);
}

TEST(Cipher, KeySizeModesFollowThePasswordLength)
{
    // Under 32 bytes gives mode 1, 32 to 47 gives mode 2, and 48 and up gives mode 3. The 128 case
    // is also the longest password the next test accepts.
    EXPECT_EQ(TCrypt::ModeForPasswordLength(0), 1);
    EXPECT_EQ(TCrypt::ModeForPasswordLength(31), 1);
    EXPECT_EQ(TCrypt::ModeForPasswordLength(32), 2);
    EXPECT_EQ(TCrypt::ModeForPasswordLength(47), 2);
    EXPECT_EQ(TCrypt::ModeForPasswordLength(48), 3);
    EXPECT_EQ(TCrypt::ModeForPasswordLength(128), 3);
    const std::string plain = RandomBytes(1000, 7);
    for (size_t length : {0u, 10u, 31u, 32u, 47u, 48u, 128u}) {
        const std::string password(length, 'k');
        // TEncryption picks its own salt. Encrypting with 100-byte buffers and decrypting with
        // 33-byte ones, neither a multiple of 16, checks that a file written with one buffer size
        // reads back with another.
        TEncryption cipher(password, 100);
        QByteArray in = QByteArray::fromStdString(plain);
        QBuffer source(&in);
        source.open(QIODevice::ReadOnly);
        QByteArray out;
        QBuffer destination(&out);
        destination.open(QIODevice::WriteOnly);
        ASSERT_TRUE(cipher.EncryptStream(source, destination));
        EXPECT_EQ(static_cast<size_t>(out.size()), plain.size() + cipher.Overhead());
        const TDecrypted back = DecryptWith(password, out.toStdString(), out.size(), 33);
        EXPECT_TRUE(back.Ok) << length;
        EXPECT_EQ(back.Plain, plain) << length;
    }
}

TEST(Cipher, PasswordOver128BytesIsRefused)
{
    // 128 bytes is the longest password taken; one byte more must throw.
    EXPECT_NO_THROW(TCrypt(std::string(128, 'a'), 16));
    try {
        TEncryption cipher(std::string(129, 'a'), 16);
        FAIL() << "a 129-byte password was taken";
    } catch (const TCryptError& error) {
        // The message is checked for the stated limit, not just for the exception type.
        EXPECT_NE(std::string(error.what()).find("at most 128"), std::string::npos) << error.what();
    }
    // A buffer size of zero is refused when the cipher is built.
    EXPECT_THROW(TCrypt("pw", 0), TCryptError);
}

TEST(Cipher, EmptySourceGivesHeaderAndCodeOnly)
{
    // No plaintext still yields the full 20 bytes: the salt, the verification value and the code.
    const std::string encrypted = EncryptData("");
    EXPECT_EQ(encrypted.size(), 20u);
    EXPECT_EQ(Hex(EncryptWith(std::string(DataFilePassword), Salt(8), "")),
              "000102030405060729bbb39b7f8f74278cd90adf");
    // Both outputs are preset to other values, so the checks show DecryptData overwrites them,
    // clearing plain and setting the failure to None.
    std::string plain = "stale";
    TCryptFailure failure = TCryptFailure::ReadError;
    EXPECT_TRUE(DecryptData(encrypted, plain, &failure));
    EXPECT_EQ(plain, "");
    EXPECT_EQ(failure, TCryptFailure::None);
}

TEST(Cipher, AnyChunkingGivesTheSameFile)
{
    // Exactly one full buffer: one full read, then an empty one.
    const std::string plain = RandomBytes(262144, 1);
    const std::string salt = Salt(8);
    const std::string reference = EncryptWith(std::string(DataFilePassword), salt, plain);
    ASSERT_EQ(reference.size(), 262144u + 20u);
    // Sizes sit on each side of the 16-byte block and of the 262144-byte input, and one is larger
    // than both. Each must give the reference byte for byte, so the counter and the code carry
    // across chunk edges wherever they fall.
    for (int bufferSize : {1, 15, 16, 17, 4096, 100000, 262143, 262145, 1 << 20})
        EXPECT_EQ(EncryptWith(std::string(DataFilePassword), salt, plain, bufferSize), reference)
            << bufferSize;
    // So does the in-memory route, and it reads back the same.
    for (int bufferSize : {1, 17, 262144, 1 << 20}) {
        TCrypt cipher(std::string(DataFilePassword), bufferSize);
        std::string encrypted = "stale";
        // encrypted starts as "stale", and matching the reference shows the output string is
        // replaced, not appended to.
        cipher.EncryptBytesWithSalt(Bytes(salt), plain, encrypted);
        EXPECT_EQ(encrypted, reference) << bufferSize;
        std::string back = "stale";
        EXPECT_TRUE(cipher.DecryptBytes(reference, back)) << bufferSize;
        EXPECT_EQ(back, plain) << bufferSize;
    }
    // A source that trickles its bytes gives the same file too.
    for (qint64 step : {1, 7, 5000}) {
        TCrypt cipher(std::string(DataFilePassword), DataFileBufferSize);
        // Each read yields at most step bytes, so the cipher must keep reading after short reads
        // until the source gives nothing.
        TChunkySource source(plain, step);
        QByteArray out;
        QBuffer destination(&out);
        destination.open(QIODevice::WriteOnly);
        ASSERT_TRUE(cipher.EncryptStreamWithSalt(Bytes(salt), source, destination));
        EXPECT_EQ(out.toStdString(), reference) << step;
    }
    for (int bufferSize : {1, 16, 17, 262144, 300000}) {
        // Decrypting with buffers of 1 and 16 bytes, one odd size, exactly the plaintext size, and
        // more than the whole file must all give the plaintext back.
        const TDecrypted back = DecryptWith(std::string(DataFilePassword), reference,
                                            static_cast<int64_t>(reference.size()), bufferSize);
        EXPECT_TRUE(back.Ok) << bufferSize;
        EXPECT_EQ(back.Plain, plain) << bufferSize;
    }
}

TEST(Cipher, EveryEncryptionHasFreshSalt)
{
    const std::string plain = RandomBytes(5000, 2);
    const std::string first = EncryptData(plain);
    const std::string second = EncryptData(plain);
    EXPECT_NE(first, second);
    // The first 8 bytes are the salt for the built-in password, drawn anew for each call.
    EXPECT_NE(first.substr(0, 8), second.substr(0, 8));
    std::string a, b;
    EXPECT_TRUE(DecryptData(first, a));
    EXPECT_TRUE(DecryptData(second, b));
    EXPECT_EQ(a, plain);
    EXPECT_EQ(b, plain);
}

TEST(Cipher, WrongPasswordWritesNothing)
{
    const std::string encrypted = EncryptWith("right password", Salt(8), SampleLine);
    const TDecrypted wrong = DecryptWith("wrong password", encrypted, static_cast<int64_t>(encrypted.size()));
    EXPECT_FALSE(wrong.Ok);
    EXPECT_EQ(wrong.Failure, TCryptFailure::PasswordMismatch);
    EXPECT_EQ(wrong.Plain, "");
    // A damaged verification value is refused the same way.
    std::string damaged = encrypted;
    // Byte 8 is the first byte after the 8-byte salt, in the verification value. One flipped bit
    // must fail the password check before any output is written.
    damaged[8] = static_cast<char>(damaged[8] ^ 0x01);
    const TDecrypted header = DecryptWith("right password", damaged, static_cast<int64_t>(damaged.size()));
    EXPECT_EQ(header.Failure, TCryptFailure::PasswordMismatch);
    EXPECT_EQ(header.Plain, "");
}

TEST(Cipher, OneChangedCiphertextByteChangesOnePlaintextByte)
{
    const std::string plain = RandomBytes(70000, 3);
    const std::string encrypted = EncryptData(plain);
    // Offset 10 is the first ciphertext byte after the 10-byte header, 10 + 65535 is plaintext
    // offset 65535, and size - 11 is the last ciphertext byte before the 10-byte code.
    for (size_t at : {size_t(10), size_t(10 + 65535), encrypted.size() - 11}) {
        std::string damaged = encrypted;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        std::string back;
        TCryptFailure failure{};
        // The code no longer matches, but the decrypted bytes are still written out, which is what
        // lets the loop below count them.
        EXPECT_FALSE(DecryptData(damaged, back, &failure));
        EXPECT_EQ(failure, TCryptFailure::CodeMismatch);
        ASSERT_EQ(back.size(), plain.size());
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            differing += back[i] != plain[i];
        EXPECT_EQ(differing, 1u) << at;
        // Exactly one byte differs, at plaintext offset at - 10, and by the same XOR mask, as a
        // counter-mode keystream gives.
        EXPECT_EQ(back[at - 10], static_cast<char>(plain[at - 10] ^ 0x5a));
    }
    // A damaged code alone: the plaintext is whole, the result still false.
    std::string damagedCode = encrypted;
    // Flipping the last byte touches only the code, so every plaintext byte comes back intact.
    damagedCode.back() = static_cast<char>(damagedCode.back() ^ 1);
    std::string back;
    EXPECT_FALSE(DecryptData(damagedCode, back));
    EXPECT_EQ(back, plain);
}

TEST(Cipher, TruncatedSourcesFailWithoutOverrun)
{
    const std::string plain = RandomBytes(1000, 4);
    const std::string encrypted = EncryptData(plain);
    // Too short to hold a header and a code: refused before anything is read.
    for (size_t length = 0; length < 20; ++length) {
        std::string back = "x";
        TCryptFailure failure{};
        EXPECT_FALSE(DecryptData(encrypted.substr(0, length), back, &failure)) << length;
        EXPECT_EQ(failure, TCryptFailure::TooShort) << length;
        EXPECT_EQ(back, "") << length;
    }
    // A truncated file: its last 10 bytes are taken as the code, which fails.
    const std::string cut = encrypted.substr(0, 500);
    std::string back;
    TCryptFailure failure{};
    EXPECT_FALSE(DecryptData(cut, back, &failure));
    EXPECT_EQ(failure, TCryptFailure::CodeMismatch);
    // 500 bytes, less 10 of header and 10 taken as the code, leave 480 decrypted bytes. They match
    // plain's first 480 and are written even though the code fails.
    EXPECT_EQ(back, plain.substr(0, 500 - 20));
    // A source that ends before the announced count ends the loop with failure.
    for (size_t have : {size_t(5), size_t(12), size_t(400), encrypted.size() - 3}) {
        const TDecrypted early = DecryptWith(std::string(DataFilePassword), encrypted.substr(0, have),
                                             static_cast<int64_t>(encrypted.size()), 64);
        EXPECT_FALSE(early.Ok) << have;
        EXPECT_EQ(early.Failure, TCryptFailure::SourceEndedEarly) << have;
        // Only an upper bound, because how much plaintext is written before the source ends is not
        // fixed.
        EXPECT_LE(early.Plain.size(), plain.size());
    }
    // A sequential source that runs dry is not waited for.
    TCrypt cipher(std::string(DataFilePassword), 64);
    // 300 of the 1020 announced bytes arrive in 50-byte reads, then reads return 0, and
    // DecryptStream must return instead of waiting for the other 720.
    TChunkySource dry(encrypted.substr(0, 300), 50);
    QByteArray out;
    QBuffer destination(&out);
    destination.open(QIODevice::WriteOnly);
    EXPECT_FALSE(cipher.DecryptStream(dry, destination, static_cast<int64_t>(encrypted.size())));
    EXPECT_EQ(cipher.LastFailure(), TCryptFailure::SourceEndedEarly);
}

TEST(Cipher, FileRoutinesRoundTrip)
{
    TTempAppDir dir;
    const std::string plain = RandomBytes(300000, 5);
    dir.Write("plain.txt", plain);
    // 300000 bytes is more than the 262144 that filled one default buffer above, so the file
    // routines handle more than one chunk.
    EXPECT_TRUE(EncryptDataFile(dir.File("plain.txt"), dir.File("Directories.dat")));
    const std::string encrypted = dir.Read("Directories.dat");
    EXPECT_EQ(encrypted.size(), plain.size() + 20);
    EXPECT_TRUE(DecryptDataFile(dir.File("Directories.dat"), dir.File("back.txt")));
    EXPECT_EQ(dir.Read("back.txt"), plain);
    std::string inMemory;
    EXPECT_TRUE(DecryptData(encrypted, inMemory));
    EXPECT_EQ(inMemory, plain);

    // A damaged header leaves an empty destination.
    std::string damaged = encrypted;
    damaged[8] = static_cast<char>(damaged[8] ^ 0x40);
    dir.Write("damaged.dat", damaged);
    // back.txt held the full plaintext before this call. After the failed header check it is
    // empty, so the destination is emptied even when nothing decrypts.
    EXPECT_FALSE(DecryptDataFile(dir.File("damaged.dat"), dir.File("back.txt")));
    EXPECT_EQ(dir.Read("back.txt"), "");

    // A missing source throws TFileError and leaves no out.txt behind.
    EXPECT_THROW(DecryptDataFile(dir.File("missing.dat"), dir.File("out.txt")), TFileError);
    EXPECT_FALSE(dir.Exists("out.txt"));
    // A destination in a directory that does not exist throws instead of returning false.
    EXPECT_THROW(EncryptDataFile(dir.File("plain.txt"), dir.File("no/such/dir.dat")), TFileError);
}

TEST(Cipher, EveryRouteGivesWhatTheStreamGives)
{
    // Buffers of 64 bytes, so each size below runs many chunks through the
    // buffer; the sizes sit around whole buffers.
    const int buffer = 64;
    const std::string password(DataFilePassword);
    const std::string salt = Salt(8);
    // Sizes: empty, one byte, one short of, exactly and one past a 64-byte buffer, exactly four
    // buffers and four plus one, and a large size with a partial last buffer.
    for (size_t size : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(65), size_t(256), size_t(4 * 64 + 1),
                        size_t(10007)}) {
        const std::string plain = RandomBytes(size, static_cast<unsigned>(size) + 7);
        const std::string reference = EncryptWith(password, salt, plain, buffer);

        // Encrypting from a source that writes into the cipher's buffers.
        TCrypt encrypter(password, buffer);
        size_t at = 0;
        int64_t lastWritten = 0;
        QByteArray out;
        QBuffer destination(&out);
        destination.open(QIODevice::WriteOnly);
        ASSERT_TRUE(encrypter.EncryptSourceWithSalt(
            Bytes(salt),
            [&](uint8_t* into, size_t room) {
                const size_t n = std::min(room, plain.size() - at);
                std::memcpy(into, plain.data() + at, n);
                at += n;
                return n;
            },
            destination, [&](int64_t written) { lastWritten = written; }));
        EXPECT_EQ(out.toStdString(), reference) << size;
        EXPECT_EQ(lastWritten, static_cast<int64_t>(size)) << size;

        // Decrypting in place while the caller reads what is ready.
        std::string inPlace = reference;
        TCrypt decrypter(password, buffer);
        size_t plainLength = 0;
        std::vector<size_t> ready;
        // The ciphertext is replaced by plaintext in the same buffer, starting at PlainOffset, and
        // plainLength is set to how many bytes of it there are.
        ASSERT_TRUE(decrypter.DecryptInPlace(reinterpret_cast<uint8_t*>(inPlace.data()), inPlace.size(), plainLength,
                                             [&](size_t n) {
                                                 // Each n counts the plaintext bytes ready from the
                                                 // start. They are compared to plain while decryption
                                                 // is still under way.
                                                 EXPECT_EQ(inPlace.compare(decrypter.PlainOffset(), n, plain, 0, n), 0);
                                                 ready.push_back(n);
                                             }));
        EXPECT_EQ(inPlace.substr(decrypter.PlainOffset(), plainLength), plain) << size;
        // Even an empty plaintext must bring at least one call, whose n is 0, and the counts must
        // never go down.
        ASSERT_FALSE(ready.empty()) << size;
        EXPECT_TRUE(std::is_sorted(ready.begin(), ready.end())) << size;
        EXPECT_EQ(ready.back(), size);

        // Decrypting in memory, damaged as well: the same verdict and the
        // same output as the stream.
        std::string damagedBody = reference;
        // For size 0, index 10 would land in the code, so the body is damaged only when there is
        // one; 10 + size / 2 is the middle of the ciphertext.
        if (size > 0)
            damagedBody[10 + size / 2] = static_cast<char>(damagedBody[10 + size / 2] ^ 1);
        std::string damagedHeader = reference;
        damagedHeader[8] = static_cast<char>(damagedHeader[8] ^ 1);
        // For the intact, body-damaged and header-damaged files, DecryptBytes must match the
        // stream in its verdict, its failure and its output, overwriting "stale".
        for (const std::string& encrypted : {reference, damagedBody, damagedHeader}) {
            const TDecrypted serial =
                DecryptWith(password, encrypted, static_cast<int64_t>(encrypted.size()), buffer);
            TCrypt inMemory(password, buffer);
            std::string back = "stale";
            EXPECT_EQ(inMemory.DecryptBytes(encrypted, back), serial.Ok) << size;
            EXPECT_EQ(inMemory.LastFailure(), serial.Failure) << size;
            EXPECT_EQ(back, serial.Plain) << size;
        }
    }
}
