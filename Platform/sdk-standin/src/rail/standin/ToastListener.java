package rail.standin;

public interface ToastListener {
    void onToast(String text, int duration);
}
