// The safe area as the phone's activity reports it (android/, JigsawActivity), from the
// UI thread whenever the system lays the window out.
#ifdef __ANDROID__

#include "engine/platform/Application.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_org_jigsawgame_app_JigsawActivity_nativeSetSafeArea(JNIEnv*, jclass,
                                                                                           jint top,
                                                                                           jint bottom) {
    engine::Application::SetSafeArea({static_cast<int>(top), static_cast<int>(bottom)});
}

#endif
