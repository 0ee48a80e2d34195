/*
 * Implements a password-based cipher over OpenSSL: PBKDF2-SHA1 turns the password and a salt into
 * an AES key, an HMAC-SHA1 key of the same length and a two-byte verifier. Data is encrypted in
 * counter mode, AES-encrypting little-endian counters from 1 and XORing the result in, and the
 * HMAC covers the ciphertext. The output is salt, verifier, ciphertext, then the code. TCrypt
 * keeps the counter and any unused keystream across chunks, so the chunks of one message must
 * follow one SetupKeys in order; TEncryption draws a fresh random salt for each message.
 */
#include "store/AesLib.h"

#include <QIODevice>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

[[noreturn]] void ThrowOpenSslError(const char* what)
{
    char detail[256] = "";
    // Takes the earliest queued error and clears the rest, so the next failure does not report a
    // stale one.
    ERR_error_string_n(ERR_get_error(), detail, sizeof detail);
    ERR_clear_error();
    throw std::runtime_error(std::string("Encryption failed (") + what + "): " + detail);
}

void StoreLittleEndian64(uint8_t* at, uint64_t value)
{
    // Writes the counter low byte first, whatever the machine's byte order.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &value, 8);
    } else {
        for (size_t k = 0; k < 8; ++k, value >>= 8)
            at[k] = static_cast<uint8_t>(value);
    }
}

// out = in XOR keystream, 16 bytes at a time where the processor allows.
void XorBytes(const uint8_t* in, const uint8_t* keystream, uint8_t* out, size_t length)
{
    size_t j = 0;
#if defined(__SSE2__)
    // Unaligned loads and memcpy let the passes take any alignment: 16-byte steps, then 8-byte
    // words, then single bytes; with SSE2, 21 bytes go as one 16-byte step, no word and five
    // single bytes.
    for (; j + 16 <= length; j += 16) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j));
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keystream + j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j), _mm_xor_si128(d, k));
    }
#endif
    for (; j + 8 <= length; j += 8) {
        uint64_t d, k;
        std::memcpy(&d, in + j, 8);
        std::memcpy(&k, keystream + j, 8);
        d ^= k;
        std::memcpy(out + j, &d, 8);
    }
    for (; j < length; ++j)
        out[j] = in[j] ^ keystream[j];
}

} // namespace

// ---- TAesBlockEncryptor ----

TAesBlockEncryptor::TAesBlockEncryptor()
    : FContext(EVP_CIPHER_CTX_new())
{
    if (!FContext)
        ThrowOpenSslError("EVP_CIPHER_CTX_new");
}

TAesBlockEncryptor::~TAesBlockEncryptor()
{
    EVP_CIPHER_CTX_free(FContext);
}

void TAesBlockEncryptor::SetKey(const uint8_t* key, size_t keyLength)
{
    const EVP_CIPHER* cipher = nullptr;
    switch (keyLength) {
    // ECB with padding off serves as the raw block function for the counter mode; each counter
    // block is encrypted on its own.
    case 16: cipher = EVP_aes_128_ecb(); FRounds = 10; break;
    case 24: cipher = EVP_aes_192_ecb(); FRounds = 12; break;
    case 32: cipher = EVP_aes_256_ecb(); FRounds = 14; break;
    default: throw TCryptError("An AES key is 16, 24 or 32 bytes long.");
    }
    if (EVP_EncryptInit_ex2(FContext, cipher, key, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(FContext, 0) != 1)
        ThrowOpenSslError("AES key setup");
}

void TAesBlockEncryptor::EncryptBlocks(const uint8_t* in, uint8_t* out, size_t blocks)
{
    int written = 0;
    if (blocks == 0)
        return;
    // Without padding every input byte comes back in the same call; fewer written bytes count as a
    // failure.
    if (EVP_EncryptUpdate(FContext, out, &written, in, static_cast<int>(blocks * 16)) != 1
        || static_cast<size_t>(written) != blocks * 16)
        ThrowOpenSslError("AES");
}

// ---- THmacSha1 ----

THmacSha1::THmacSha1()
{
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!mac)
        ThrowOpenSslError("HMAC fetch");
    // The context keeps its own reference to the fetched algorithm, so the fetched handle is freed
    // at once.
    FContext = EVP_MAC_CTX_new(mac);
    EVP_MAC_free(mac);
    if (!FContext)
        ThrowOpenSslError("HMAC context");
}

THmacSha1::~THmacSha1()
{
    EVP_MAC_CTX_free(FContext);
}

void THmacSha1::Start(const uint8_t* key, size_t keyLength)
{
    char digest[] = "SHA1";
    // Size 0 lets OpenSSL take the digest name's length from its terminating zero.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    // An empty key still passes a valid pointer, to a single unused byte.
    static const uint8_t noKey = 0;
    if (EVP_MAC_init(FContext, keyLength ? key : &noKey, keyLength, params) != 1)
        ThrowOpenSslError("HMAC key setup");
}

void THmacSha1::Update(const uint8_t* data, size_t length)
{
    if (length && EVP_MAC_update(FContext, data, length) != 1)
        ThrowOpenSslError("HMAC");
}

std::array<uint8_t, THmacSha1::DigestSize> THmacSha1::Finish()
{
    std::array<uint8_t, DigestSize> digest{};
    size_t written = 0;
    if (EVP_MAC_final(FContext, digest.data(), &written, digest.size()) != 1 || written != DigestSize)
        ThrowOpenSslError("HMAC final");
    return digest;
}

void DeriveKeyPbkdf2Sha1(std::string_view password, const uint8_t* salt, size_t saltLength,
                         int iterations, uint8_t* out, size_t outLength)
{
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                          static_cast<int>(saltLength), iterations, EVP_sha1(),
                          static_cast<int>(outLength), out) != 1)
        ThrowOpenSslError("PBKDF2");
}

// ---- TCrypt ----

int TCrypt::ModeForPasswordLength(size_t length)
{
    // A password of 40 bytes gives mode 2; KeyLengthFor turns the mode into the key length.
    if (length < 32)
        return 1;
    if (length < 48)
        return 2;
    return 3;
}

TCrypt::TCrypt(std::string password, int bufferSize)
{
    if (password.size() > static_cast<size_t>(MaxPasswordLength))
        throw TCryptError("The password is " + std::to_string(password.size())
                          + " bytes long; the file cipher takes at most "
                          + std::to_string(MaxPasswordLength) + ".");
    if (bufferSize < 1)
        throw TCryptError("The cipher's buffer must hold at least one byte.");
    FPassword = std::move(password);
    FMode = ModeForPasswordLength(FPassword.size());
    FBufferSize = bufferSize;
    FBuffer = std::make_unique<uint8_t[]>(static_cast<size_t>(bufferSize));
    // Counter blocks in the first half, their encryption in the second; bytes
    // 8 to 15 of every counter block stay zero.
    FBatch = std::make_unique<uint8_t[]>(BatchBlocks * 16 * 2);
}

TCrypt::~TCrypt()
{
    // Password, buffers and leftover keystream are wiped before the memory is released.
    OPENSSL_cleanse(FPassword.data(), FPassword.size());
    OPENSSL_cleanse(FBuffer.get(), static_cast<size_t>(FBufferSize));
    OPENSSL_cleanse(FBatch.get(), BatchBlocks * 16 * 2);
    OPENSSL_cleanse(FKeystreamBlock.data(), FKeystreamBlock.size());
}

bool TCrypt::Fail(TCryptFailure failure)
{
    // Records the reason and returns false, so callers can end with return Fail(...).
    FFailure = failure;
    return false;
}

std::array<uint8_t, TCrypt::VerifierSize> TCrypt::SetupKeys(const uint8_t* salt)
{
    const size_t keyLength = KeyLengthFor(FMode);
    // Room for two 32-byte keys and the verifier, the most that any key length SetKey accepts
    // needs.
    uint8_t derived[2 * 32 + 2];
    const size_t derivedLength = 2 * keyLength + VerifierSize;
    DeriveKeyPbkdf2Sha1(FPassword, salt, SaltLength(), Iterations, derived, derivedLength);
    // Every message restarts the counter at zero, so its first block uses 1, and drops any
    // keystream left from the message before.
    FCounter = 0;
    FKeystreamPosition = 16;
    FAes.SetKey(derived, keyLength);
    FHmac.Start(derived + keyLength, keyLength);
    // The verifier is the two bytes after both keys; it lets a wrong password be told apart before
    // any data is read.
    const std::array<uint8_t, VerifierSize> verifier{derived[2 * keyLength], derived[2 * keyLength + 1]};
    OPENSSL_cleanse(derived, sizeof derived);
    return verifier;
}

void TCrypt::ApplyKeystream(const uint8_t* in, uint8_t* out, size_t length)
{
    size_t i = 0;
    // Position 16 means no keystream is left over; otherwise the previous call's last block is
    // used up first.
    while (i < length && FKeystreamPosition < 16) {
        out[i] = in[i] ^ FKeystreamBlock[FKeystreamPosition++];
        ++i;
    }
    uint8_t* const counters = FBatch.get();
    uint8_t* const keystream = FBatch.get() + BatchBlocks * 16;
    while (i < length) {
        const size_t left = length - i;
        // Example: 20 bytes with nothing left over take two counters; 20 % 16 = 4, so the second
        // block is kept with position 4 and the next call starts at its fifth byte.
        const size_t blocks = std::min(BatchBlocks, (left + 15) / 16);
        for (size_t b = 0; b < blocks; ++b)
            StoreLittleEndian64(counters + b * 16, ++FCounter);
        FAes.EncryptBlocks(counters, keystream, blocks);
        const size_t take = std::min(left, blocks * 16);
        XorBytes(in + i, keystream, out + i, take);
        i += take;
        if (take % 16 != 0) {
            // The last block is only partly used: the next chunk goes on with it.
            std::memcpy(FKeystreamBlock.data(), keystream + (blocks - 1) * 16, 16);
            FKeystreamPosition = take % 16;
        } else {
            FKeystreamPosition = 16;
        }
    }
}

void TCrypt::EncryptChunk(const uint8_t* in, uint8_t* out, size_t length)
{
    ApplyKeystream(in, out, length);
    FHmac.Update(out, length);
}

void TCrypt::DecryptChunk(const uint8_t* in, uint8_t* out, size_t length)
{
    FHmac.Update(in, length);
    ApplyKeystream(in, out, length);
}

int64_t TCrypt::ReadFully(QIODevice& source, uint8_t* into, int64_t length)
{
    int64_t total = 0;
    // read may return fewer bytes than asked; the loop asks again until length is reached, an
    // error occurs or nothing comes. A short total is returned as it is and the caller decides
    // what it means.
    while (total < length) {
        const qint64 got = source.read(reinterpret_cast<char*>(into + total), length - total);
        if (got < 0)
            return -1;
        if (got == 0)
            break; // no more now: the end, never a wait
        total += got;
    }
    return total;
}

bool TCrypt::WriteAll(QIODevice& destination, const uint8_t* from, int64_t length)
{
    return length == 0 || destination.write(reinterpret_cast<const char*>(from), length) == length;
}

bool TCrypt::WriteStreamHeader(const uint8_t* salt, QIODevice& destination)
{
    FFailure = TCryptFailure::None;
    // The failure is cleared here, at the start of each encrypted message.
    const auto verifier = SetupKeys(salt);
    return WriteAll(destination, salt, static_cast<int64_t>(SaltLength()))
           && WriteAll(destination, verifier.data(), VerifierSize);
}

bool TCrypt::EncryptStreamWithSalt(const uint8_t* salt, QIODevice& source, QIODevice& destination)
{
    // A read error is recorded and the source reports 0 bytes, which ends the input;
    // EncryptSourceWithSalt then finds FFailure set and returns false.
    return EncryptSourceWithSalt(salt, [&](uint8_t* into, size_t room) -> size_t {
        const int64_t got = ReadFully(source, into, static_cast<int64_t>(room));
        if (got < 0) {
            Fail(TCryptFailure::ReadError);
            return 0;
        }
        return static_cast<size_t>(got);
    }, destination);
}

bool TCrypt::EncryptSourceWithSalt(const uint8_t* salt, const TPlainSource& source, QIODevice& destination,
                                   const TWriteProgress& onWritten)
{
    if (!WriteStreamHeader(salt, destination))
        return Fail(TCryptFailure::WriteError);
    uint8_t* const buffer = FBuffer.get();
    const size_t chunk = static_cast<size_t>(FBufferSize);
    int64_t written = 0;
    for (bool more = true; more;) {
        // Fill the buffer; a source that gives less than it was asked for has ended.
        size_t got = 0;
        // Example: with a 4096-byte buffer and 4196 bytes of input, the first pass encrypts 4096
        // and the second gets 100 and stops. Input that is an exact multiple ends with a pass of 0
        // bytes, which writes nothing but is still followed by the code.
        while (more && got < chunk) {
            const size_t room = chunk - got;
            const size_t wrote = source(buffer + got, room);
            got += wrote;
            more = wrote == room;
        }
        if (FFailure != TCryptFailure::None)
            return false; // the source could not be read
        EncryptChunk(buffer, buffer, got);
        if (!WriteAll(destination, buffer, static_cast<int64_t>(got)))
            return Fail(TCryptFailure::WriteError);
        written += static_cast<int64_t>(got);
        // written counts plain bytes, equal to the ciphertext bytes written so far, header and
        // code excluded.
        if (onWritten && got > 0)
            onWritten(written);
    }
    // The code follows the last chunk; an empty input still gets one.
    const auto code = FHmac.Finish();
    if (!WriteAll(destination, code.data(), CodeSize))
        return Fail(TCryptFailure::WriteError);
    return true;
}

bool TCrypt::ReadStreamHeader(QIODevice& source, int64_t count)
{
    FFailure = TCryptFailure::None;
    const int64_t saltLength = static_cast<int64_t>(SaltLength());
    // count is the whole encrypted length given by the caller; anything below the fixed overhead
    // fails before a byte is read.
    if (count < static_cast<int64_t>(Overhead()))
        return Fail(TCryptFailure::TooShort);

    uint8_t header[16 + VerifierSize];
    const int64_t headerLength = saltLength + static_cast<int64_t>(VerifierSize);
    const int64_t gotHeader = ReadFully(source, header, headerLength);
    if (gotHeader < 0)
        return Fail(TCryptFailure::ReadError);
    if (gotHeader < headerLength)
        return Fail(TCryptFailure::SourceEndedEarly);
    const auto verifier = SetupKeys(header);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    if (CRYPTO_memcmp(verifier.data(), header + saltLength, VerifierSize) != 0)
        return Fail(TCryptFailure::PasswordMismatch);
    return true;
}

bool TCrypt::CheckCode(const uint8_t* stored)
{
    const auto computed = FHmac.Finish();
    if (CRYPTO_memcmp(computed.data(), stored, CodeSize) != 0)
        return Fail(TCryptFailure::CodeMismatch);
    return true;
}

bool TCrypt::DecryptStream(QIODevice& source, QIODevice& destination, int64_t count)
{
    if (!ReadStreamHeader(source, count))
        return false;

    uint8_t* const buffer = FBuffer.get();
    // Only the ciphertext between header and code is read in the loop; the code is read after it.
    int64_t remaining = count - static_cast<int64_t>(Overhead());
    while (remaining > 0) {
        const int64_t wanted = std::min<int64_t>(FBufferSize, remaining);
        const int64_t got = ReadFully(source, buffer, wanted);
        if (got < 0)
            return Fail(TCryptFailure::ReadError);
        // Each chunk is decrypted and written before the code is checked, so the destination
        // already holds plaintext when a later step returns false; a short read still writes the
        // bytes it got.
        DecryptChunk(buffer, buffer, static_cast<size_t>(got));
        if (!WriteAll(destination, buffer, got))
            return Fail(TCryptFailure::WriteError);
        if (got < wanted)
            return Fail(TCryptFailure::SourceEndedEarly);
        remaining -= got;
    }

    uint8_t stored[CodeSize];
    const int64_t gotCode = ReadFully(source, stored, CodeSize);
    if (gotCode < 0)
        return Fail(TCryptFailure::ReadError);
    if (gotCode < static_cast<int64_t>(CodeSize))
        return Fail(TCryptFailure::SourceEndedEarly);
    return CheckCode(stored);
}

void TCrypt::EncryptBytesWithSalt(const uint8_t* salt, std::string_view plain, std::string& encrypted)
{
    FFailure = TCryptFailure::None;
    const size_t saltLength = SaltLength();
    // The output is sized once for header, ciphertext and code, and filled in that order.
    encrypted.resize(plain.size() + Overhead());
    uint8_t* const out = reinterpret_cast<uint8_t*>(encrypted.data());
    const auto verifier = SetupKeys(salt);
    std::memcpy(out, salt, saltLength);
    std::memcpy(out + saltLength, verifier.data(), VerifierSize);
    const uint8_t* const in = reinterpret_cast<const uint8_t*>(plain.data());
    uint8_t* const cipherText = out + saltLength + VerifierSize;
    // Splitting by FBufferSize gives the same bytes as one pass, since the keystream position and
    // the HMAC carry over between chunks.
    for (size_t at = 0; at < plain.size(); at += static_cast<size_t>(FBufferSize)) {
        const size_t n = std::min(plain.size() - at, static_cast<size_t>(FBufferSize));
        EncryptChunk(in + at, cipherText + at, n);
    }
    const auto code = FHmac.Finish();
    std::memcpy(cipherText + plain.size(), code.data(), CodeSize);
}

bool TCrypt::DecryptBytes(std::string_view encrypted, std::string& plain)
{
    FFailure = TCryptFailure::None;
    // plain is empty after TooShort or PasswordMismatch, but holds the decrypted text after a
    // CodeMismatch.
    plain.clear();
    if (encrypted.size() < Overhead())
        return Fail(TCryptFailure::TooShort);
    const uint8_t* const in = reinterpret_cast<const uint8_t*>(encrypted.data());
    const auto verifier = SetupKeys(in);
    if (CRYPTO_memcmp(verifier.data(), in + SaltLength(), VerifierSize) != 0)
        return Fail(TCryptFailure::PasswordMismatch);
    const size_t length = encrypted.size() - Overhead();
    plain.resize(length);
    const uint8_t* const cipherText = in + PlainOffset();
    uint8_t* const out = reinterpret_cast<uint8_t*>(plain.data());
    for (size_t at = 0; at < length; at += static_cast<size_t>(FBufferSize)) {
        const size_t n = std::min(length - at, static_cast<size_t>(FBufferSize));
        DecryptChunk(cipherText + at, out + at, n);
    }
    return CheckCode(cipherText + length);
}

bool TCrypt::DecryptInPlace(uint8_t* data, size_t size, size_t& plainLength, const TDecryptProgress& onDecrypted)
{
    FFailure = TCryptFailure::None;
    plainLength = 0;
    if (size < Overhead())
        return Fail(TCryptFailure::TooShort);
    const auto verifier = SetupKeys(data);
    if (CRYPTO_memcmp(verifier.data(), data + SaltLength(), VerifierSize) != 0)
        return Fail(TCryptFailure::PasswordMismatch);
    const size_t length = size - Overhead();
    uint8_t* const text = data + PlainOffset();
    const size_t chunk = static_cast<size_t>(FBufferSize);
    // Tells `ready`, when given, how much is done after each chunk.
    const auto decryptAll = [&](const std::function<void(size_t)>& ready) {
        for (size_t at = 0; at < length; at += chunk) {
            const size_t n = std::min(length - at, chunk);
            DecryptChunk(text + at, text + at, n);
            if (ready)
                ready(at + n);
        }
    };
    // Without progress, or with a single chunk, everything runs on this thread; an empty text
    // still reports 0 once.
    if (!onDecrypted || length <= chunk) {
        decryptAll(onDecrypted);
        if (onDecrypted && length == 0)
            onDecrypted(0);
    } else {
        // The one place threads measurably win: the decryption runs on a
        // second thread while the caller reads the lines already decrypted,
        // and the two take about as long.
        std::atomic<size_t> done{0};
        std::exception_ptr error; // read only after the join
        // Worker: publishes each finished byte count; on an exception it publishes length so the
        // waiting loop below ends, and the exception is rethrown after the join.
        std::jthread decrypter([&] {
            try {
                decryptAll([&](size_t ready) {
                    // Release pairs with the caller's acquire, so the bytes up to ready are
                    // visible before the caller reads them.
                    done.store(ready, std::memory_order_release);
                    done.notify_one();
                });
            } catch (...) {
                error = std::current_exception();
                done.store(length, std::memory_order_release);
                done.notify_one();
            }
        });
        // wait returns once the count differs from seen; counts may be skipped when the worker
        // runs ahead, but the last one reported is always length. Example: 10000 bytes with a
        // 4096-byte chunk publish 4096, 8192 and 10000, and the caller may see only 8192 and
        // 10000.
        for (size_t seen = 0; seen < length;) {
            done.wait(seen, std::memory_order_acquire);
            seen = done.load(std::memory_order_acquire);
            onDecrypted(seen);
        }
        decrypter.join();
        if (error)
            std::rethrow_exception(error);
    }
    // plainLength is set before the code check, so it gives the decrypted length even when the
    // check fails.
    plainLength = length;
    return CheckCode(text + length);
}

// ---- TEncryption ----

TEncryption::TEncryption(std::string password, int bufferSize)
    : TCrypt(std::move(password), bufferSize)
{
}

TEncryption::~TEncryption() = default;

void TEncryption::DrawSalt(uint8_t* into, size_t length)
{
    // Each message gets a fresh random salt, so the same data and password encrypt differently
    // each time.
    if (RAND_bytes(into, static_cast<int>(length)) != 1)
        ThrowOpenSslError("random salt");
}

void TEncryption::EncryptBytes(std::string_view plain, std::string& encrypted)
{
    uint8_t salt[16];
    DrawSalt(salt, SaltLength());
    EncryptBytesWithSalt(salt, plain, encrypted);
}

bool TEncryption::EncryptSource(const TPlainSource& source, QIODevice& destination, const TWriteProgress& onWritten)
{
    uint8_t salt[16];
    DrawSalt(salt, SaltLength());
    return EncryptSourceWithSalt(salt, source, destination, onWritten);
}

bool TEncryption::EncryptStream(QIODevice& source, QIODevice& destination)
{
    uint8_t salt[16];
    DrawSalt(salt, SaltLength());
    return EncryptStreamWithSalt(salt, source, destination);
}
