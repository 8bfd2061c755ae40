#pragma once
// The little of the Java Native Interface the bridge needs: the calling thread's environment,
// a static method looked up by class path, name and descriptor, text in both directions, and
// native method registration. Failed lookups leave no Java exception pending.
#include <jni.h>

#include <string>

class JniSupport {
public:
    // The virtual machine the process runs in: handed over by the loader's JNI_OnLoad on a
    // phone, or by whoever started it (a test). Not owned.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread first if it is not attached yet
    // (it is detached again when the thread ends); null without a virtual machine.
    static JNIEnv* getEnv();

    struct StaticMethod {
        JNIEnv* env = nullptr;
        jclass classRef = nullptr;  // a local reference the caller deletes
        jmethodID methodId = nullptr;
    };
    // False, with nothing to delete, when the class or the method cannot be found.
    static bool getStaticMethodInfo(StaticMethod& info, const char* classPath, const char* name,
                                    const char* signature);

    // UTF-8 from a Java string, "" for null. Characters beyond the basic plane come out as
    // their four-byte UTF-8 form, not as JNI's modified two-surrogate form.
    static std::string jstring2string(JNIEnv* env, jstring text);
    // A new local Java string from UTF-8 (invalid bytes become U+FFFD); null when the machine
    // cannot make it.
    static jstring newStringUTF8(JNIEnv* env, const std::string& text);

    // Registers the natives on the class in one call; false when the class cannot be found or
    // refuses them.
    static bool registerNatives(const char* classPath, const JNINativeMethod* methods, int count);
};
