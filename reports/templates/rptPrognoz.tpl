# The forecast of works (16): barcode, model, client and the forecast day of each
# cartridge of the forecast list. The title lbReport(2) takes the window's caption.
Page rptPrognoz Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=20 Top=30 Width=555.5 Height=20 Caption="Прогноз работ" FontSize=12 FontBold=True Alignment=2
Frame fmHeader Left=20 Top=60 Width=556.0 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=40 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=39.3 Top=0 Width=100 Height=24 Caption="Штрих-код" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=138.6 Top=0 Width=160 Height=24 Caption="Модель" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=297.9 Top=0 Width=170 Height=24 Caption="Клиент" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=467.2 Top=0 Width=87.8 Height=24 Caption="Дата прогноза" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=83.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=59.3 Top=83.3 Width=100 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=158.6 Top=83.3 Width=160 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=317.9 Top=83.3 Width=170 Height=15 Caption=" " BorderStyle=1
Label lbData5(0) Left=487.2 Top=83.3 Width=87.8 Height=15 Caption=" " BorderStyle=1 Alignment=2
Frame fmFooter Left=20 Top=790.0 Width=555.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
