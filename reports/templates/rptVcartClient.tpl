# The act's heading over the client's exchange-fund cartridges (42): barcode and model
# with a box chRec to tick when the cartridge is received, and the signature frame.
Page rptVcartClient Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=30 Width=555 Height=20 Caption="Акт приема-передачи картриджей №" FontSize=12 FontBold=True Alignment=2
Label lbReport(0) Left=20 Top=58 Width=80 Height=14 Caption="Заказчик" FontBold=True
Label lbReport(3) Left=100 Top=58 Width=475 Height=14 Caption=" "
Label lbReport(1) Left=20 Top=74 Width=80 Height=14 Caption="Исполнитель" FontBold=True
Label lbReport(4) Left=100 Top=74 Width=475 Height=14 Caption=" "
Frame fmHeader Left=20 Top=96 Width=553.9 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=40 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=39.3 Top=0 Width=180 Height=24 Caption="Штрих - код" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=218.6 Top=0 Width=255 Height=24 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=472.9 Top=0 Width=80 Height=24 Caption="Получен" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbGroup1(0) Left=20 Top=119.3 Width=552.9 Height=15 Caption="Картриджи заказчика" BorderStyle=1 FontBold=True
Label lbData1(0) Left=20 Top=133.45 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=133.45 Width=180 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=238.6 Top=133.45 Width=255 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=492.9 Top=133.45 Width=80 Height=15 Caption=" " BorderStyle=1
Shape chRec(0) Left=527.9 Top=135.9 Width=10 Height=10 BorderWidth=1
Frame frSign Left=20 Top=600 Width=555 Height=50 Visible=False
  Label lbSign(0) Left=0 Top=14 Width=70 Height=12 Caption="Заказчик" FontBold=True
  Line lnSign(0) X1=70 Y1=26 X2=220 Y2=26
  Label lbSign(1) Left=110 Top=28 Width=70 Height=10 Caption="(подпись)" FontSize=6
  Label lbSign(2) Left=300 Top=14 Width=70 Height=12 Caption="Исполнитель" FontBold=True
  Line lnSign(1) X1=370 Y1=26 X2=540 Y2=26
  Label lbSign(3) Left=420 Top=28 Width=70 Height=10 Caption="(подпись)" FontSize=6
End
Frame fmFooter Left=20 Top=790.0 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
