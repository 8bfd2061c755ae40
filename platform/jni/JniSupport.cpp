/*
 * Holds the process's one Java machine pointer and builds the other helpers on it. A lookup
 * obtains the calling thread's environment, attaching the thread if necessary, then finds the
 * class and the method, clearing the exception JNI raises on a miss. Text is converted by way of
 * code points between UTF-8 and Java's UTF-16, since JNI's own UTF functions use a modified
 * encoding. The machine has to be set before the rest can work; until then lookups fail.
 */
#include "jni/JniSupport.h"

#include <cstdint>
#include <vector>

namespace {

// Shared by all threads, unlike the environment, which is valid only on its own thread.
JavaVM* javaVM = nullptr;

// Detaches a thread this code attached when that thread ends.
struct AttachedThread {
    // Set only for threads attached by getEnv, so a thread that Java already knew is not detached
    // here.
    bool attached = false;
    ~AttachedThread() {
        if (attached && javaVM != nullptr) javaVM->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

void clearException(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so a failed lookup has
    // to clear it before the bridge goes on.
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// The calling thread's environment and a local reference to the class; false, with no
// exception left pending, when either is missing.
bool findClass(const char* classPath, JNIEnv*& env, jclass& classRef) {
    env = JniSupport::getEnv();
    if (env == nullptr) return false;
    classRef = env->FindClass(classPath);
    if (classRef != nullptr) return true;
    clearException(env);
    return false;
}

constexpr char32_t REPLACEMENT = 0xFFFD;

// One code point from UTF-8 at text[i], advancing i; malformed input gives U+FFFD.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t point = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        point = lead & 0x07;
    } else {
        return REPLACEMENT;
    }
    for (int k = 0; k < length; ++k) {
        // The offending byte is not consumed, so decoding resumes with it: C3 followed by "A"
        // gives U+FFFD and then "A".
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return REPLACEMENT;
        // Each continuation byte adds six bits: E3 81 82 starts with 3, becomes 0xC1, then 0x3042.
        point = (point << 6) | (byte(i++) & 0x3F);
    }
    // Smallest code point for each count of continuation bytes. It rejects overlong forms such as
    // C0 80, which would decode to 0, below 0x80.
    const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return REPLACEMENT;
    return point;
}

void appendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        // For example, U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm) { javaVM = vm; }

JavaVM* JniSupport::getJavaVM() { return javaVM; }

JNIEnv* JniSupport::getEnv() {
    if (javaVM == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Any other state, such as an unsupported version, is not cured by attaching.
    if (state != JNI_EDETACHED) return nullptr;
    if (javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    attachedThread.attached = true;
    return env;
}

bool JniSupport::getStaticMethodInfo(StaticMethod& info, const char* classPath, const char* name,
                                     const char* signature) {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    if (!findClass(classPath, env, classRef)) return false;
    jmethodID methodId = env->GetStaticMethodID(classRef, name, signature);
    if (methodId == nullptr) {
        clearException(env);
        env->DeleteLocalRef(classRef);
        return false;
    }
    // From here the class reference belongs to the caller.
    info = {env, classRef, methodId};
    return true;
}

std::string JniSupport::jstring2string(JNIEnv* env, jstring text) {
    if (text == nullptr) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (units == nullptr) {
        clearException(env);
        return "";
    }
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t point = units[i];
        // Checking i + 1 first keeps a high surrogate at the end of the text from reading past it;
        // such a lone half becomes U+FFFD.
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600. The increment skips the
            // second half.
            point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = REPLACEMENT;
        }
        appendUtf8(out, point);
    }
    env->ReleaseStringChars(text, units);
    return out;
}

jstring JniSupport::newStringUTF8(JNIEnv* env, const std::string& text) {
    std::vector<jchar> units;
    // The byte count is enough room, as no sequence yields more units than it has bytes.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t point = decodeUtf8(text, i);
        if (point >= 0x10000) {
            // The reverse split: U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D and
            // lower ten bits DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((point - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(point));
        }
    }
    // An empty vector's data() may be null, so empty text passes a valid pointer with length 0.
    static const jchar nothing = 0;
    jstring made = env->NewString(units.empty() ? &nothing : units.data(), static_cast<jsize>(units.size()));
    if (made == nullptr) clearException(env);
    return made;
}

bool JniSupport::registerNatives(const char* classPath, const JNINativeMethod* methods, int count) {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;
    if (!findClass(classPath, env, classRef)) return false;
    const bool registered = env->RegisterNatives(classRef, methods, count) == JNI_OK;
    if (!registered) clearException(env);
    // Registration binds to the class itself, so the local reference can go whatever the outcome.
    env->DeleteLocalRef(classRef);
    return registered;
}

// A phone loads the game as a shared library from Java; the machine introduces itself here.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniSupport::setJavaVM(vm);
    // The loader refuses the library if it does not support the version returned here, the same
    // one getEnv asks for.
    return JNI_VERSION_1_6;
}
