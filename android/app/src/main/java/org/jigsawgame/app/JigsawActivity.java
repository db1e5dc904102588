package org.jigsawgame.app;

import android.os.Build;
import android.os.Bundle;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity, drawing over the whole display (under the
 * display cut-out too) and telling the game which rows at the top and bottom the
 * cut-out, the status bar and the gesture bar take, so its layout keeps them clear.
 */
public class JigsawActivity extends SDLActivity {
    // Implemented by the game's native library (engine/platform/AndroidSafeArea.cpp).
    private static native void nativeSetSafeArea(int top, int bottom);

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (mBrokenLibraries) {
            return; // SDL shows its own message; nothing native may be called
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode =
                    WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        View decor = getWindow().getDecorView();
        decor.setOnApplyWindowInsetsListener((view, insets) -> {
            reportSafeArea(insets);
            return view.onApplyWindowInsets(insets);
        });
    }

    private static void reportSafeArea(WindowInsets insets) {
        int top;
        int bottom;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            android.graphics.Insets bars = insets.getInsetsIgnoringVisibility(
                    WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            android.graphics.Insets gestures = insets.getInsets(WindowInsets.Type.mandatorySystemGestures());
            top = bars.top;
            bottom = Math.max(bars.bottom, gestures.bottom);
        } else {
            top = insets.getStableInsetTop();
            bottom = insets.getStableInsetBottom();
            if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P && insets.getDisplayCutout() != null) {
                top = Math.max(top, insets.getDisplayCutout().getSafeInsetTop());
                bottom = Math.max(bottom, insets.getDisplayCutout().getSafeInsetBottom());
            }
        }
        nativeSetSafeArea(top, bottom);
    }
}
